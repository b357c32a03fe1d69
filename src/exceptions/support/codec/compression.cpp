#include "exceptions/support/codec/compression.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "platform/runtime/text.h"

namespace {

constexpr int kBestCompression = 9;
constexpr size_t kGrain = 256;  // output blocks grow in multiples of this
constexpr int kRawDeflateBits = -MAX_WBITS;

const struct {
  int code;
  const char* text;
} kZlibTexts[] = {
    {Z_ERRNO, "file error"},       {Z_STREAM_ERROR, "stream error"},
    {Z_DATA_ERROR, "data error"},  {Z_MEM_ERROR, "insufficient memory"},
    {Z_BUF_ERROR, "buffer error"}, {Z_VERSION_ERROR, "incompatible version"},
};

size_t RoundUp(size_t size) {
  return (size + kGrain - 1) / kGrain * kGrain;
}

/// zlib counts in 32-bit units: an input beyond that is handed over in parts.
void FeedInput(z_stream& stream, std::string_view input) {
  if (stream.avail_in > 0) return;
  const size_t rest = input.size() - stream.total_in;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data())) + stream.total_in;
  stream.avail_in = static_cast<uInt>(std::min<size_t>(rest, UINT_MAX));
}

/// Gives zlib `room` bytes behind what it has written so far.
void MakeRoom(z_stream& stream, std::string& output, size_t room) {
  const size_t produced = stream.total_out;
  room = std::min<size_t>(room, UINT_MAX);
  output.resize(produced + room);
  stream.next_out = reinterpret_cast<Bytef*>(output.data()) + produced;
  stream.avail_out = static_cast<uInt>(room);
}

InflateResult Inflate(std::string_view input, int window_bits,
                      CheckValue check = CheckValue::Verified) {
  z_stream stream{};
  ZCheck(inflateInit2(&stream, window_bits));
  if (check == CheckValue::Ignored) ZCheck(inflateValidate(&stream, 0));

  InflateResult result;
  // Each round of growth is at least the rounded input size, and as much again as there is,
  // so that a stream that expands a lot is not copied over and over.
  const size_t grain = std::max(RoundUp(input.size()), kGrain);
  int status = Z_OK;
  try {
    for (size_t room = grain; status == Z_OK; room = std::max<size_t>(grain, stream.total_out)) {
      FeedInput(stream, input);
      MakeRoom(stream, result.bytes, room);
      status = inflate(&stream, Z_NO_FLUSH);
    }
  } catch (...) {
    inflateEnd(&stream);
    throw;
  }
  result.bytes.resize(stream.total_out);
  result.complete = status == Z_STREAM_END;
  result.consumed = stream.total_in;
  ZCheck(inflateEnd(&stream));
  return result;
}

}  // namespace

int ZCheck(int result) {
  if (result >= 0) return result;
  for (const auto& entry : kZlibTexts) {
    if (entry.code == result) throw OZlibError(entry.text);
  }
  throw OZlibError(Format("zlib error %d", result));
}

std::string DeflateBuffer(std::string_view input) {
  z_stream stream{};
  ZCheck(deflateInit(&stream, kBestCompression));

  std::string output;
  try {
    // Enough for any input at the first go; the loop is there for what zlib may still hold back.
    size_t room = RoundUp(input.size() + input.size() / 10 + 12);
    for (int status = Z_OK; status != Z_STREAM_END; room = kGrain) {
      FeedInput(stream, input);
      MakeRoom(stream, output, room);
      const bool last_part = stream.total_in + stream.avail_in == input.size();
      status = ZCheck(deflate(&stream, last_part ? Z_FINISH : Z_NO_FLUSH));
    }
  } catch (...) {
    deflateEnd(&stream);
    throw;
  }
  output.resize(stream.total_out);
  ZCheck(deflateEnd(&stream));
  return output;
}

InflateResult InflateBuffer(std::string_view input, CheckValue check) {
  return Inflate(input, MAX_WBITS, check);
}

InflateResult InflateRawBuffer(std::string_view input) {
  return Inflate(input, kRawDeflateBits);
}
