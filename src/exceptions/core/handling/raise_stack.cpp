#include "exceptions/core/handling/raise_stack.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "exceptions/core/util/stack_limits.h"
#include "exceptions/core/util/system_tests.h"
#include "platform/runtime/critical_section.h"

namespace {

struct Kept {
  TCriticalSection lock;
  std::unique_ptr<std::byte[]> buffer;
  size_t size = 0;
  DWORD thread_id = 0;
  const void* address = nullptr;
  const void* stack_start = nullptr;
};

Kept& Copy() {
  static auto* const kept = new Kept;  // never freed: a raise may come at any time
  return *kept;
}

}  // namespace

void AllocateRaiseStack() {
  auto buffer = std::make_unique<std::byte[]>(kStackCopyLimit);
  Kept& kept = Copy();
  const std::scoped_lock locked(kept.lock);
  kept.buffer = std::move(buffer);
  kept.size = 0;
}

void FreeRaiseStack() {
  Kept& kept = Copy();
  const std::scoped_lock locked(kept.lock);
  kept.buffer.reset();
  kept.size = 0;
}

[[gnu::noinline]] void KeepRaiseStack(const void* stack_pointer, const void* address) {
  const auto* const top = static_cast<const std::byte*>(CurrentStackTop());
  const auto* const limit = static_cast<const std::byte*>(CurrentStackLimit());
  const auto* start = static_cast<const std::byte*>(stack_pointer);
  if (start < limit || start >= top)
    start = static_cast<const std::byte*>(__builtin_frame_address(0));

  Kept& kept = Copy();
  const std::scoped_lock locked(kept.lock);
  if (!kept.buffer) return;
  // From the thread's lowest committed address to its top, the stack is readable.
  kept.size = std::min<size_t>(top - start, kStackCopyLimit);
  std::memcpy(kept.buffer.get(), start, kept.size);
  kept.thread_id = GetCurrentThreadId();
  kept.address = address;
  kept.stack_start = start;
}

bool HoldsRaiseStack(const void* address) {
  Kept& kept = Copy();
  const std::scoped_lock locked(kept.lock);
  return kept.size > 0 && kept.thread_id == GetCurrentThreadId() && kept.address == address;
}

RaiseStackCopy TakeRaiseStack() {
  Kept& kept = Copy();
  const std::scoped_lock locked(kept.lock);
  RaiseStackCopy copy{kept.thread_id, kept.address, kept.stack_start, {}};
  if (kept.buffer) copy.bytes.assign(kept.buffer.get(), kept.buffer.get() + kept.size);
  return copy;
}
