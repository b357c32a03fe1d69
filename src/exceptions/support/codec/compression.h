#pragma once

// Whole-buffer compression over zlib.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/exception.h"

/// A failure that zlib reports; the message is zlib's text for its result code.
class OZlibError : public Exception {
 public:
  using Exception::Exception;
};

/// Returns a zlib result that is not negative; throws OZlibError for one that is.
int ZCheck(int result);

/// The whole input as one zlib stream (2-byte header, deflate data at level 9, Adler-32 trailer).
/// Throws OZlibError.
std::string DeflateBuffer(std::string_view input);

struct InflateResult {
  std::string bytes;      ///< all that inflated, up to the end or the first fault
  bool complete = false;  ///< the stream ended properly, its check value included
  size_t consumed = 0;    ///< input bytes up to the end of the stream, or as far as it was read
};

/// Whether a zlib stream's Adler-32 trailer must match its data for the stream to be whole.
enum class CheckValue { Verified, Ignored };

/// Inflates a zlib stream. Damaged or cut data is not an error: the result holds what inflated
/// before the fault and says that the stream was not whole. Throws OZlibError only when zlib
/// cannot be set up.
InflateResult InflateBuffer(std::string_view input, CheckValue check = CheckValue::Verified);

/// The same for bare deflate data, without zlib's header and trailer.
InflateResult InflateRawBuffer(std::string_view input);
