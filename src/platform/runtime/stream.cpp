#include "platform/runtime/stream.h"

#include "platform/runtime/exception.h"

namespace {

constexpr char kReadError[] = "Stream read error";

}  // namespace

void TStream::ReadBuffer(void* buffer, size_t count) {
  if (Read(buffer, count) != count) throw EStreamError(kReadError);
}

std::string TStream::ReadBytes(size_t count) {
  if (count > Remaining()) throw EStreamError(kReadError);
  std::string bytes(count, '\0');
  ReadBuffer(bytes.data(), count);
  return bytes;
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  const size_t copied = bytes_.copy(static_cast<char*>(buffer), count, position_);
  position_ += copied;
  return copied;
}

void TMemoryStream::Seek(size_t position) {
  if (position > bytes_.size()) throw EStreamError(kReadError);
  position_ = position;
}
