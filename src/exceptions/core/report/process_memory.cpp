#include "exceptions/core/report/process_memory.h"

#include "exceptions/support/common/jump_thunk.h"
#include "exceptions/support/common/readable_memory.h"
#include "platform/runtime/fault_frame.h"
#include "platform/runtime/faults.h"

namespace {

bool Readable(const void* address, size_t size) {
  return IsReadableRange(address, size);
}

const void* BehindThunk(const void* address) {
  return ResolveJumpThunk(address);
}

bool RunGuarded(FunctionRef<void()> body) {
  try {
    TranslateFaults(body);
    return true;
  } catch (const EExternal&) {
    return false;
  }
}

}  // namespace

const ScanMemory& ProcessMemory() {
  static const ScanMemory memory{Readable, BehindThunk, RunGuarded};
  return memory;
}
