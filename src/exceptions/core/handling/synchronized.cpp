#include "exceptions/core/handling/synchronized.h"

#include <atomic>

#include "platform/runtime/handles.h"

namespace {

constexpr DWORD kPollMilliseconds = 10;

std::atomic<FunctionRef<void()>*> posted = nullptr;
std::atomic<bool> running_directly = false;
std::atomic<DWORD> waiting_thread = 0;

/// Auto-reset events: one wakes the waiting thread when a callback is posted, the other the
/// poster when its callback is done. Each side still looks every kPollMilliseconds.
HANDLE PostedEvent() {
  static const UniqueHandle event(CreateEventA(nullptr, FALSE, FALSE, nullptr));
  return event.get();
}

HANDLE ServedEvent() {
  static const UniqueHandle event(CreateEventA(nullptr, FALSE, FALSE, nullptr));
  return event.get();
}

void RunSwallowing(FunctionRef<void()> callback) {
  try {
    callback();
  } catch (...) {  // an event handler's failure must not end the handling
  }
}

}  // namespace

void RunSynchronized(FunctionRef<void()> callback) {
  const DWORD waiter = waiting_thread;
  if (waiter != 0 && waiter != GetCurrentThreadId()) {
    posted = &callback;
    SetEvent(PostedEvent());
    while (posted.load() != nullptr) WaitForSingleObject(ServedEvent(), kPollMilliseconds);
    return;
  }
  running_directly = true;
  RunSwallowing(callback);
  running_directly = false;
}

void ServeSynchronized() {
  if (FunctionRef<void()>* const callback = posted.load()) {
    RunSwallowing(*callback);
    posted = nullptr;
    SetEvent(ServedEvent());
  }
}

void WaitToServe(HANDLE thread, DWORD milliseconds, bool messages) {
  const HANDLE handles[] = {PostedEvent(), thread};
  const DWORD count = thread ? 2 : 1;
  if (messages) {
    MsgWaitForMultipleObjects(count, handles, FALSE, milliseconds, QS_ALLINPUT);
  } else {
    WaitForMultipleObjects(count, handles, FALSE, milliseconds);
  }
}

void SetWaitingThread(DWORD thread_id) {
  waiting_thread = thread_id;
}

bool SynchronizedCallbackBusy() {
  return posted.load() != nullptr || running_directly;
}
