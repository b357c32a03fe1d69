#include "exceptions/core/symbols/embedded_options.h"

#include "exceptions/support/options/options_stream.h"
#include "platform/runtime/exception.h"

std::optional<size_t> MeasureOptionsStream(std::string_view bytes, std::uint16_t version) {
  TMemoryStream stream{std::string(bytes)};
  try {
    ReadOptionsStream(stream, version, StreamedOptions{});
  } catch (const EStreamError&) {
    return std::nullopt;
  }
  return stream.Position();
}

std::string DefaultOptionsStream() {
  TMemoryStream stream;
  WriteOptionsStream(stream, StreamedOptions{});
  return stream.Bytes();
}
