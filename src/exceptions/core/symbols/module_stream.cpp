#include "exceptions/core/symbols/module_stream.h"

#include <algorithm>
#include <cstring>

#include "exceptions/support/common/readable_memory.h"
#include "platform/runtime/exception.h"

size_t THModuleStream::Read(void* buffer, size_t count) {
  count = std::min(count, Remaining());
  if (!IsReadableRange(memory_ + position_, count)) return 0;
  std::memcpy(buffer, memory_ + position_, count);
  position_ += count;
  return count;
}

void THModuleStream::Write(std::string_view) {
  throw EStreamError("Module memory cannot be written");
}

void THModuleStream::Seek(size_t position) {
  if (position > kSize) throw EStreamError("Seek beyond the module stream");
  position_ = position;
}

bool THModuleStream::ReadChecked(void* buffer, size_t count) {
  return count <= Remaining() && Read(buffer, count) == count;
}
