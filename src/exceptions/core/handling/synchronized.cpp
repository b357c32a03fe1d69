#include "exceptions/core/handling/synchronized.h"

#include <atomic>

namespace {

constexpr DWORD kPollMilliseconds = 10;

std::atomic<FunctionRef<void()>*> posted = nullptr;
std::atomic<bool> running_directly = false;
std::atomic<DWORD> waiting_thread = 0;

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
    while (posted.load() != nullptr) Sleep(kPollMilliseconds);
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
  }
}

void SetWaitingThread(DWORD thread_id) {
  waiting_thread = thread_id;
}

bool SynchronizedCallbackBusy() {
  return posted.load() != nullptr || running_directly;
}
