#include "exceptions/core/handling/application_hooks.h"

#include <exception>

#include "exceptions/core/handling/dispatch_hook.h"
#include "exceptions/core/handling/exception_manager.h"
#include "exceptions/core/handling/report_steps.h"
#include "exceptions/core/handling/synchronized.h"
#include "exceptions/core/symbols/symbol_hooks.h"
#include "platform/runtime/module.h"
#include "platform/runtime/raise.h"

namespace {

// Both are members of the application object; the library knows it only as an address.
using HandleExceptionRoutine = void(__attribute__((thiscall)) *)(void* application, void* sender);
using ShowExceptionRoutine = void(__attribute__((thiscall)) *)(void* application,
                                                               const std::exception& exception);

HandleExceptionRoutine unpatched_handle_exception = nullptr;
ShowExceptionRoutine unpatched_show_exception = nullptr;

/// Set while the unpatched HandleException runs on this thread: the ShowException that it calls
/// is for an exception that the library has seen already.
thread_local bool running_unpatched = false;

constexpr auto kApplication = static_cast<unsigned char>(RaiserType::Application);

/// The library has dealt with the exception only when it can show its own dialog; until then the
/// application shows its message as well.
bool DealtWith(void* object, const void* address) {
  return !ExceptionManager(object, address, kApplication, OwnModule()) &&
         HandlingReportSteps().show_exception_dialog != nullptr;
}

/// Called inside the catch block of the exception in flight: the run-time's current exception is
/// the one to handle, also where no raise of it was intercepted (inside the development
/// environment).
void __attribute__((thiscall)) LibraryHandleException(void* application, void* sender) {
  if (!SynchronizedCallbackBusy() && DealtWith(ExceptObject(), ExceptAddr())) return;
  running_unpatched = true;
  try {
    unpatched_handle_exception(application, sender);
  } catch (...) {
    running_unpatched = false;
    throw;
  }
  running_unpatched = false;
}

void __attribute__((thiscall))
LibraryShowException(void* application, const std::exception& exception) {
  if (!SynchronizedCallbackBusy() && !running_unpatched &&
      DealtWith(const_cast<std::exception*>(&exception), __builtin_return_address(0)))
    return;
  unpatched_show_exception(application, exception);
}

}  // namespace

void HookApplicationRoutines() {
  unpatched_handle_exception = reinterpret_cast<HandleExceptionRoutine>(
      HookSymbol(kHandleExceptionSymbol, reinterpret_cast<void*>(LibraryHandleException)));
  unpatched_show_exception = reinterpret_cast<ShowExceptionRoutine>(
      HookSymbol(kShowExceptionSymbol, reinterpret_cast<void*>(LibraryShowException)));
}
