#include <windows.h>

#include "exceptions/core/dialogs/request_dialog.h"
#include "exceptions/core/events/event_steps.h"
#include "exceptions/core/events/event_values.h"
#include "exceptions/core/handling/handling_steps.h"
#include "exceptions/core/handling/library_state.h"
#include "exceptions/core/handling/process_exception.h"
#include "exceptions/core/handling/repeat_limit.h"
#include "exceptions/core/handling/report_steps.h"
#include "exceptions/core/handling/synchronized.h"
#include "exceptions/core/handling/web_steps.h"
#include "exceptions/core/report/report_assembly.h"
#include "exceptions/core/util/clipboard_text.h"
#include "exceptions/core/util/restart.h"
#include "exceptions/core/util/system_tests.h"
#include "exceptions/core/web/web_kind.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/files.h"
#include "platform/runtime/module.h"
#include "platform/runtime/text.h"

namespace {

enum class OutputMode { Dialog, Console, WebPage };

OutputMode OutputModeOf(RaiserType raiser) {
  switch (raiser) {
    case RaiserType::Generic:
    case RaiserType::Application:
      return IsConsole() ? OutputMode::Console : OutputMode::Dialog;
    case RaiserType::WebRequest:
      return OutputMode::WebPage;
  }
  return OutputMode::Dialog;
}

const ReportSteps& Steps() {
  return HandlingReportSteps();
}

/// Runs one of the handling's events on the waiting thread, on the handling's record.
template <typename Event>
void RaiseEvent(Handling& handling, Event event) {
  CurrentRecord() = handling.record;
  RunSynchronized(event);
}

/// The picture has gone with the send, or is not wanted any more.
void DropScreenshot(Handling& handling) {
  handling.screenshot_folder.reset();
  handling.screenshot_file.clear();
}

void CheckRepeatLimit(Handling& handling) {
  DropScreenshot(handling);
  const ModuleSettings& settings = handling.options.Settings();
  if (RepeatLimitReached(settings, Library().crash_times)) {
    RequestTermination(settings.RepeatLimitAction);
  }
}

bool WriteConsoleLine(const std::string& text) {
  return WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), text + kCrLf);
}

bool ShowByMode(Handling& handling) {
  // Web: a web program answers the request that failed.
  if (AnswersWithWebPage(handling)) {
    return ShowWebPage(handling,
                       handling.report_text.empty() ? handling.last_message : handling.report_text);
  }
  switch (OutputModeOf(handling.exception.raiser)) {
    case OutputMode::Console:
      return handling.report_text.empty() || WriteConsoleLine(handling.report_text);
    case OutputMode::Dialog:
      return !Steps().show_exception_dialog || Steps().show_exception_dialog(handling);
    case OutputMode::WebPage:
      return true;  // answered above
  }
  return true;
}

}  // namespace

void BuildReport(Handling& handling) {
  handling.handled = true;
  const ReportSteps& steps = Steps();
  if (handling.options.Settings().ReportLogOptions.Has(ReportLogOption::ModulesSection) &&
      steps.record_modules) {
    steps.record_modules(handling);
  }
  if (steps.build_call_stacks) steps.build_call_stacks(handling);
  handling.record.Options = &handling.options;
  EnterSection(Section::RecordReport);
  if (steps.build_report_text) handling.report_text = steps.build_report_text(handling);
  handling.record.ReportText = handling.report_text.c_str();
  EnterSection(Section::RecordModules);
  EnterSection(Section::DuplicateCheck);
  SetHandlingInProgress(&handling);
  // Decided before this report is written, and after a log of another version has gone, so that
  // a report neither matches itself nor a report that is no longer there.
  if (handling.options.Settings().ReportLogOptions.Has(ReportLogOption::DeleteOnNewVersion) &&
      steps.purge_log_of_old_version) {
    steps.purge_log_of_old_version(handling);
  }
  handling.duplicate =
      handling.options.Settings().ReportLogOptions.Has(ReportLogOption::SkipDuplicates) &&
      steps.is_duplicate_report && steps.is_duplicate_report(handling);
  EnterSection(Section::Screenshot);
  if (steps.capture_screen) {
    steps.capture_screen(handling);
    handling.screen_captured = true;
  }
}

bool RaiseNotifyEvent(Handling& handling) {
  Events().handled = true;
  RaiseEvent(handling, [] { RaiseExceptionNotify(); });
  handling.handled = Events().handled;
  return handling.handled;
}

void NoteCrashTime(Handling& handling) {
  if (!HasRepeatLimit(handling.options.Settings())) return;
  auto& times = Library().crash_times;
  times.push_back(Now());
  while (static_cast<int>(times.size()) > handling.options.Settings().RepeatLimitCount) {
    times.pop_front();
  }
}

void RequestCustomData(Handling& handling) {
  Events().custom_data.clear();
  RaiseEvent(handling, [] { RaiseCustomDataRequest(); });
  // Every copy of the report carries the data: the dialog, the log, the mail and the upload.
  if (Trim(Events().custom_data).empty() || handling.report_text != handling.texts.report) return;
  InsertCustomData(handling.texts, handling.options.Settings(), Events().custom_data);
  handling.report_text = handling.texts.report;
  handling.record.ReportText = handling.report_text.c_str();
}

void CountHandling(Handling&) {
  ++Library().handling_count;
}

void ShowReport(Handling& handling) {
  if (!handling.options.Settings().DialogOptions.Has(DialogOption::ShowReport)) {
    // Web: without the report shown, the failed request still gets its page.
    if (AnswersWithWebPage(handling)) ShowWebPage(handling, handling.last_message);
    return;
  }
  EnterSection(Section::ShowReport);
  Events().execute = true;
  RaiseEvent(handling, [] { RaiseActionNotify(EventAction::BeforeShow); });
  handling.output_done = Events().execute;
  if (handling.output_done) {
    EnterSection(Section::ShowReportOutput);
    handling.output_done = ShowByMode(handling);
  }
  EnterSection(Section::AfterShow);
  Events().execute = handling.output_done;
  RaiseEvent(handling, [] { RaiseActionNotify(EventAction::AfterShow); });
}

void OfferRequestDialog(Handling& handling) {
  // Only a user at the program's windows is asked: not a web server's, nor a console's.
  if (WantsStepsToReproduce(handling.options.Settings(), IsDesktopGui(), handling.duplicate,
                            handling.send_checked) &&
      Steps().show_request_dialog) {
    Steps().show_request_dialog(handling);
  }
}

void KeepScreenshot(Handling& handling) {
  const ReportSteps& steps = Steps();
  // The user may have unticked the dialog's screenshot box.
  if (IsSendAllowed(handling) && handling.screenshot_checked && steps.save_screenshot &&
      handling.screen_captured) {
    steps.save_screenshot(handling);
  }
  if (handling.screen_captured && steps.release_screen) steps.release_screen(handling);
  handling.screen_captured = false;
}

void SaveReport(Handling& handling) {
  if (handling.options.Settings().WriteReportLog && Steps().write_report_log) {
    Steps().write_report_log(handling);
  }
  if (handling.copy_checked && !handling.report_text.empty()) {
    CopyTextToClipboard(handling.report_text);
  }
}

void SendReport(Handling& handling) {
  if (IsSendAllowed(handling) && Steps().start_sending) {
    handling.sending_in_background = Steps().start_sending(handling);
  }
  if (!handling.sending_in_background) CheckRepeatLimit(handling);
}

void FreeCallStacks(Handling& handling) {
  if (Steps().free_call_stacks) Steps().free_call_stacks(handling);
  handling.other_threads.clear();
}

void EndProgramIfRequested(Handling& handling) {
  if (!Library().terminate_requested) return;
  RestartProcess(handling.options.Settings().TerminateAction == TerminateOperation::Restart);
}
