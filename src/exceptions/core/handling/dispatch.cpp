#include "exceptions/core/handling/dispatch.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "exceptions/core/handling/exception_text.h"
#include "exceptions/core/handling/exception_thread.h"
#include "exceptions/core/handling/freeze_watch.h"
#include "exceptions/core/handling/library_state.h"
#include "exceptions/core/handling/message_pump.h"
#include "exceptions/core/handling/process_exception.h"
#include "exceptions/core/handling/synchronized.h"
#include "exceptions/core/util/class_tests.h"
#include "exceptions/core/util/last_raise.h"
#include "exceptions/core/util/stack_limits.h"
#include "exceptions/core/util/system_tests.h"
#include "exceptions/core/util/thread_state.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/module.h"
#include "platform/runtime/raise.h"
#include "platform/runtime/scope_exit.h"
#include "platform/runtime/text.h"

namespace {

constexpr int kFocusTextCapacity = 256;
constexpr DWORD kWaitPassMilliseconds = 10;
constexpr char kPasswordMark = '*';

bool HasSafeCallPrefix(const ExceptionDispatch& exception) {
  const Exception* const error = AsOurException(exception.object, exception.type);
  return error && error->Message().starts_with(kSafeCallPrefix);
}

bool IsStackOverflow(const ExceptionDispatch& exception) {
  return exception.type && InheritsFromNameUnchecked(exception.type, "EStackOverflow");
}

/// What had the focus: its class, and its text unless it is a password.
void NoteFocus(ExceptionParameters& parameters) {
  const HWND focus = GetFocus();
  parameters.focus_window = focus;
  parameters.cursor = GetCursor();
  if (!focus) return;
  std::array<char, kFocusTextCapacity + 1> buffer{};
  parameters.focus_class.assign(buffer.data(),
                                GetClassNameA(focus, buffer.data(), kFocusTextCapacity));
  parameters.focus_text.assign(buffer.data(),
                               GetWindowTextA(focus, buffer.data(), kFocusTextCapacity));
  const bool password = UpperCase(Trim(parameters.focus_class)).find("EDIT") != std::string::npos &&
                        (GetWindowLongA(focus, GWL_STYLE) & ES_PASSWORD) != 0;
  if (password) parameters.focus_text.assign(parameters.focus_text.size(), kPasswordMark);
}

std::unique_ptr<Handling> MakeHandling(const ExceptionDispatch& exception, const StackCopy* stack) {
  auto handling = std::make_unique<Handling>();
  handling->exception = exception;
  ExceptionParameters& parameters = handling->parameters;
  if (exception.context) {
    handling->context = *exception.context;
    parameters.context = &handling->context;
  }
  parameters.stack_top = exception.stack_top;
  parameters.stack_pointer = exception.stack_pointer;
  parameters.thread_id = IsFreezeWatchThread() ? Library().main_thread_id : GetCurrentThreadId();
  NoteFocus(parameters);

  if (stack) {
    handling->handled_stack = *stack;
  } else if (RaiseStackCopy kept = TakeRaiseStack();
             kept.thread_id == GetCurrentThreadId() && kept.address == exception.address) {
    handling->handled_stack = {kept.stack_start, std::move(kept.bytes)};
  }
  return handling;
}

/// The handling in a thread of its own; this thread serves it until it ends.
bool HandleWhileWaiting(Handling& handling, bool pumping) {
  const bool main_thread = GetCurrentThreadId() == Library().main_thread_id;
  SetWaitingThread(GetCurrentThreadId());
  const ScopeExit no_waiter([] { SetWaitingThread(0); });
  WaitingPump pump;
  TExceptionThread thread(handling);
  while (thread.Executing()) {
    if (main_thread && pumping) pump.Pump();
    ServeSynchronized();
    WaitToServe(thread.Handle(), kWaitPassMilliseconds, main_thread && pumping);
  }
  thread.WaitFor();
  return thread.Result();
}

/// Forgets what the interception recorded for this exception.
void ForgetException() {
  RememberRaise(nullptr, nullptr, false);
  LibraryThreadState& state = CurrentThreadState();
  state.walk_stack_pointer = nullptr;
  state.raise_context.ContextFlags = 0;
  SetHandlingInProgress(nullptr);
}

void MarkSafeCall(const ExceptionDispatch& exception) {
  Exception* const error = AsOurException(exception.object, exception.type);
  if (error && error->Message().find(kSafeCallPrefix) == std::string::npos) {
    error->SetMessage((kSafeCallPrefix + error->Message()).c_str());
  }
}

/// An exception of a message that the waiting thread dispatched while its handling ran: it waits,
/// kept alive, for its own handling.
struct DeferredException {
  std::exception_ptr keeper;  // holds the thrown value
  ExceptionDispatch exception;
  CONTEXT context;
  StackCopy stack;
};

/// Only the thread that holds the dispatch section touches them.
std::vector<DeferredException>& Deferred() {
  static auto* const deferred = new std::vector<DeferredException>;  // a raise may come at any time
  return *deferred;
}

/// The calling thread's stack from `from` up: what is left of a raise whose own copy is gone.
StackCopy LiveStackFrom(const void* from) {
  const auto* const start = static_cast<const std::byte*>(from);
  const auto* const top = static_cast<const std::byte*>(CurrentStackTop());
  return {start, {start, start + std::min<size_t>(top - start, kStackCopyLimit)}};
}

/// Keeps the exception that the calling thread is catching, with what its handling needs of the
/// raise. One that is not being caught cannot be kept.
void Defer(const ExceptionDispatch& exception) {
  if (!exception.object || ExceptObject() != exception.object) return;
  const LibraryThreadState& state = CurrentThreadState();
  DeferredException& kept = Deferred().emplace_back();
  kept.keeper = std::current_exception();
  kept.exception = exception;
  kept.exception.stack_top = exception.stack_top ? exception.stack_top : CurrentStackTop();
  kept.exception.stack_pointer =
      exception.stack_pointer ? exception.stack_pointer : state.walk_stack_pointer;
  const CONTEXT* const context =
      exception.context ? exception.context
                        : (state.raise_context.ContextFlags ? &state.raise_context : nullptr);
  if (context) kept.context = *context;
  kept.exception.context = context ? &kept.context : nullptr;
  if (RaiseStackCopy raised = TakeRaiseStack();
      raised.thread_id == GetCurrentThreadId() && raised.address == exception.address) {
    kept.stack = {raised.stack_start, std::move(raised.bytes)};
  } else {
    kept.stack = LiveStackFrom(__builtin_frame_address(0));
    kept.exception.stack_pointer = kept.stack.start;
  }
}

bool Dispatch(const ExceptionDispatch& exception, const StackCopy* stack) {
  LibraryState& library = Library();
  if (HasSafeCallPrefix(exception)) return false;
  if (!library.options || !library.options->HandlerActive()) return true;

  const std::unique_ptr<Handling> handling = MakeHandling(exception, stack);
  const ScopeExit forget(ForgetException);
  const bool in_unit_steps = library.in_unit_initialisation || library.in_unit_finalisation;
  const bool result = IsLibrary() && in_unit_steps
                          ? ProcessException(*handling)
                          : HandleWhileWaiting(*handling, !IsStackOverflow(exception));
  if (exception.frame_kind == FrameKind::SafeCall) MarkSafeCall(exception);
  return result;
}

/// The exceptions that waited for the handling that has just ended, each in its own handling.
void DispatchDeferred() {
  std::vector<DeferredException>& deferred = Deferred();
  while (!deferred.empty()) {
    const DeferredException next = std::move(deferred.front());
    deferred.erase(deferred.begin());
    Dispatch(next.exception, &next.stack);
  }
}

}  // namespace

bool DispatchException(const ExceptionDispatch& exception, const StackCopy* stack) {
  LibraryState& library = Library();
  if (!library.active) return true;
  try {
    const std::scoped_lock dispatching(library.dispatch);
    LibraryThreadState& state = CurrentThreadState();
    if (state.handling) {
      // A message that this thread dispatched while it waits for its handling has failed: that
      // exception gets a handling of its own once this one is over. Any other exception raised
      // by this thread's own handling is not handled again.
      if (state.serving_messages) Defer(exception);
      return false;
    }
    state.handling = true;
    const ScopeExit done([&state] { state.handling = false; });
    const bool result = Dispatch(exception, stack);
    DispatchDeferred();
    return result;
  } catch (...) {  // the library could not handle it: the program's own handling goes on
    return true;
  }
}
