#include "exceptions/core/handling/thread_selection.h"

#include "exceptions/core/handling/library_state.h"

namespace {

bool IsPlainThread(const ThreadRecord& thread) {
  return !thread.IsClassThread() && thread.thread_id != Library().main_thread_id;
}

}  // namespace

bool IsTracedThread(const ThreadRecord& thread, StackOptionSet options) {
  return options.Has(IsPlainThread(thread) ? StackOption::TracePlainThreads
                                           : StackOption::TraceLibraryThreads);
}

bool IsPausedThread(const ThreadRecord& thread, BehaviourFlagSet flags) {
  if (IsPlainThread(thread)) return flags.Has(BehaviourFlag::PausePlainThreads);
  if (thread.thread_id == Library().main_thread_id &&
      flags.Has(BehaviourFlag::KeepMainThreadRunning)) {
    return false;
  }
  return flags.Has(BehaviourFlag::PauseLibraryThreads);
}
