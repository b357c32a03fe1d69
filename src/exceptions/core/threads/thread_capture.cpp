#include "exceptions/core/threads/thread_capture.h"

#include <algorithm>
#include <cstring>

#include "exceptions/core/threads/thread_hooks.h"
#include "exceptions/core/util/thread_state.h"
#include "platform/runtime/scope_exit.h"

namespace {

constexpr DWORD kSuspendFailed = static_cast<DWORD>(-1);

/// Everything that taking one thread needs, made before any thread is suspended.
struct Prepared {
  HANDLE handle;
  const std::byte* stack_top;
  ThreadCapture capture;
  size_t copied = 0;
};

/// Runs while the thread stands still: no allocation, no lock.
void TakeStandingThread(Prepared& thread) {
  ThreadCapture& capture = thread.capture;
  capture.context.ContextFlags = CONTEXT_FULL;
  if (!GetThreadContext(thread.handle, &capture.context) || capture.context.Eip == 0 ||
      capture.context.Esp == 0) {
    capture.context.ContextFlags = 0;
    return;
  }
  const auto* const from = reinterpret_cast<const std::byte*>(capture.context.Esp);
  capture.stack_start = from;
  if (!thread.stack_top || from >= thread.stack_top) return;
  // The range from ESP to the stack's top is committed stack of that thread.
  thread.copied = std::min<size_t>(thread.stack_top - from, capture.stack.size());
  std::memcpy(capture.stack.data(), from, thread.copied);
}

}  // namespace

std::vector<ThreadCapture> CaptureThreads(TOstrelThreadsList& live,
                                          const TOstrelThreadsList& snapshot,
                                          FunctionRef<bool(const ThreadRecord&)> wanted) {
  std::vector<Prepared> threads;
  for (int index = 0; index < snapshot.Count(); ++index) {
    const ThreadRecord& record = snapshot.Items(index);
    if (record.thread_id == GetCurrentThreadId() || !record.handle || !wanted(record)) continue;
    Prepared& thread = threads.emplace_back(
        record.handle.get(), static_cast<const std::byte*>(record.stack_top), ThreadCapture{});
    thread.capture.thread_id = record.thread_id;
    thread.capture.stack.resize(kStackCopyLimit);
  }

  LibraryThreadState& state = CurrentThreadState();
  const bool was_suspending = state.suspending;
  state.suspending = true;
  {
    const WriteLocked writing(live.Lock());
    for (Prepared& thread : threads) {
      thread.capture.suspended = SuspendThread(thread.handle) != kSuspendFailed;
      if (thread.capture.suspended) TakeStandingThread(thread);
    }
    for (Prepared& thread : threads) {
      if (thread.capture.suspended) ResumeThreadUnrecorded(thread.handle);
    }
  }
  state.suspending = was_suspending;

  std::vector<ThreadCapture> captures;
  captures.reserve(threads.size());
  for (Prepared& thread : threads) {
    thread.capture.stack.resize(thread.copied);
    captures.push_back(std::move(thread.capture));
  }
  return captures;
}
