#include "platform/runtime/thread.h"

#include <array>
#include <bit>

#include "platform/runtime/fault_frame.h"
#include "platform/runtime/system_error.h"

void TThread::Resume() {
  const HANDLE thread = CreateThread(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, &id_);
  if (!thread) throw EOSError("Thread creation error");
  handle_.reset(thread);
  SetThreadPriority(thread, priority_);
  ResumeThread(thread);
}

void TThread::WaitFor() const {
  if (handle_) WaitForSingleObject(handle_.get(), INFINITE);
}

[[gnu::noipa]] DWORD WINAPI TThread::ThreadProc(void* thread) {
  auto* const self = static_cast<TThread*>(thread);
  DWORD exit_code = 0;
  try {
    TranslateFaults([self] { self->Execute(); });
  } catch (...) {
    exit_code = 1;
  }
  if (self->free_on_terminate_) delete self;
  return exit_code;
}

int TThread::ExecuteSlot() {
  // A pointer to a virtual member holds 1 + its offset in the table.
  const auto member = std::bit_cast<std::array<int, 2>>(&TThread::Execute);
  return (member[0] - 1) / static_cast<int>(sizeof(void*));
}
