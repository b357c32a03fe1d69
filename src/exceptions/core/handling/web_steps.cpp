#include "exceptions/core/handling/web_steps.h"

#include "exceptions/core/delivery/library_warning.h"
#include "exceptions/core/handling/exception_manager.h"
#include "exceptions/core/handling/excluded_threads.h"
#include "exceptions/core/handling/library_state.h"
#include "exceptions/core/handling/synchronized.h"
#include "exceptions/core/threads/thread_hooks.h"
#include "exceptions/core/web/framework_hooks.h"
#include "exceptions/core/web/framework_state.h"
#include "exceptions/core/web/socket_thread_event.h"
#include "exceptions/core/web/web_error.h"
#include "exceptions/core/web/web_hooks.h"
#include "exceptions/core/web/web_state.h"
#include "platform/runtime/text.h"

namespace {

bool HandToLibrary(void* object, const void* address, std::uint8_t raiser_type, HMODULE module) {
  return ExceptionManager(object, address, raiser_type, module);
}

bool CallingThreadExcluded() {
  return !IsThreadIncluded(GetCurrentThreadId());
}

const TOstrelModuleOptions* RunningOptions() {
  return LibraryActive() ? &CurrentOstrelLogOptions() : nullptr;
}

/// The dialog's message, which the page shows first.
std::string PagePrefix(const Handling& handling) {
  if (!handling.texts.dialog_message.empty()) return handling.texts.dialog_message;
  return handling.options.Text(TextId::ErrorMessage) + kCrLf + kCrLf;
}

void Warn(const WebWarning& warning) {
  LogLibraryWarning(TOstrelLogErrorCode::oeShowError,
                    warning.section.empty()
                        ? warning.text
                        : Format("[%s] %s", warning.section.c_str(), warning.text.c_str()));
}

}  // namespace

void InstallWebSteps() {
  WebExceptionManagerProc = HandToLibrary;
  WebThreadExcludedProc = CallingThreadExcluded;
  ClassThreadStartsProc = TakeOverSocketThreadEvent;
  WebModuleOptionsProc = RunningOptions;
  InstallWebHooks();
}

bool AnswersWithWebPage(const Handling& handling) {
  return IsWebOutput(static_cast<std::uint8_t>(handling.exception.raiser));
}

bool LeftToWebFramework(const Handling& handling) {
  return FrameworkController() && Framework().compressed && !InControllerEvent() &&
         handling.parameters.thread_id == Library().main_thread_id;
}

void KeepLastHtmlPage(Handling& handling) {
  handling.last_html_page = LastHtmlPage(handling.parameters.thread_id);
}

bool ShowWebPage(Handling& handling, std::string_view text) {
  const std::string prefix = PagePrefix(handling);
  const WebOutcome outcome = ShowWebError(
      {.text = text,
       .prefix = prefix,
       .options = handling.options,
       .raiser_type = static_cast<std::uint8_t>(handling.exception.raiser),
       .request_thread = handling.parameters.thread_id,
       .run_in_main_thread = [](FunctionRef<void()> routine) { RunSynchronized(routine); }});
  if (!outcome.written) Warn(outcome.warning);
  return outcome.written;
}
