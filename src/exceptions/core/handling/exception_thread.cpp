#include "exceptions/core/handling/exception_thread.h"

#include "exceptions/core/handling/excluded_threads.h"
#include "exceptions/core/handling/process_exception.h"
#include "exceptions/core/util/system_tests.h"
#include "exceptions/core/util/thread_state.h"
#include "platform/runtime/scope_exit.h"

TExceptionThread::TExceptionThread(Handling& handling) : handling_(handling) {
  ExceptionParameters& parameters = handling.parameters;
  LibraryThreadState& creator = CurrentThreadState();
  if (!parameters.stack_top) parameters.stack_top = CurrentStackTop();
  if (!parameters.stack_pointer) parameters.stack_pointer = creator.walk_stack_pointer;
  if (!parameters.context && creator.raise_context.ContextFlags) {
    handling.context = creator.raise_context;
    parameters.context = &handling.context;
  }
  SetPriority(THREAD_PRIORITY_HIGHEST);
  Resume();
}

void TExceptionThread::Execute() {
  const ScopeExit done([this] {
    IncludeThread(GetCurrentThreadId());
    executing_ = false;
  });
  // The library's own exceptions in this thread are its own business.
  ExcludeThread(GetCurrentThreadId());
  ProcessException(handling_);
}
