#include "exceptions/core/handling/process_exception.h"

#include "exceptions/core/events/event_steps.h"
#include "exceptions/core/events/event_values.h"
#include "exceptions/core/handling/exception_text.h"
#include "exceptions/core/handling/handling_steps.h"
#include "exceptions/core/handling/internal_error.h"
#include "exceptions/core/handling/report_steps.h"
#include "exceptions/core/handling/web_steps.h"

namespace {

/// The steps of a report that an event handler has not taken over.
void DeliverReport(Handling& handling) {
  NoteCrashTime(handling);
  EnterSection(Section::CustomData);
  RequestCustomData(handling);
  EnterSection(Section::Counter);
  CountHandling(handling);
  EnterSection(Section::LastMessage);
  handling.last_message = ExceptionMessage(handling.exception.object, handling.exception.type);
  ShowReport(handling);
  OfferRequestDialog(handling);
  KeepScreenshot(handling);
  EnterSection(Section::SaveLog);
  SaveReport(handling);
  EnterSection(Section::Send);
  SendReport(handling);
}

/// Report, events and delivery: only for exceptions that the program does not end itself.
void MakeReport(Handling& handling) {
  EnterSection(Section::PauseThreads);
  PauseThreads(handling);
  EnterSection(Section::RecordStack);
  BuildReport(handling);
  KeepLastHtmlPage(handling);  // web
  EnterSection(Section::NotifyEvent);
  if (RaiseNotifyEvent(handling)) {
    DeliverReport(handling);
  } else {
    handling.result = true;  // a handler took the exception over
  }
  EnterSection(Section::ResumeThreads);
  ResumePausedThreads(handling);
  if (!handling.sending_in_background) FreeCallStacks(handling);
}

}  // namespace

bool ProcessException(Handling& handling) {
  // Web: the framework handles its own exceptions, unless it hands them to the library.
  if (LeftToWebFramework(handling)) return true;
  handling.result = false;
  EnterSection(Section::Start);
  try {
    BeginHandling(handling);
    ChooseOptions(handling);
    EnterSection(Section::Output);
    PrepareOutput(handling);
    EnterSection(Section::Filter);
    const bool filtered = IsFiltered(handling);
    if (!filtered) {
      EnterSection(Section::Parameters);
      CompleteParameters(handling);
      EnterSection(Section::CallStacks);
      TakeCallStacks(handling);
    }
    if (handling.exception.frame_kind != FrameKind::ThreadLastChance) {
      if (!filtered) MakeReport(handling);
      EnterSection(Section::Terminate);
      if (!handling.sending_in_background) EndProgramIfRequested(handling);
    }
  } catch (...) {
    ResumePausedThreads(handling);
    handling.log.Close();
    ReportHandlingFailure(handling);
    handling.result = true;  // the exception takes the course that it would take without us
  }
  EndHandling(handling);
  return handling.result;
}

bool IsSendAllowed(const Handling& handling) {
  const ModuleSettings& settings = handling.options.Settings();
  const bool configured =
      settings.MailMode != MailMethod::None || settings.UploadMode != UploadProtocol::None;
  const bool unticked =
      !handling.send_checked && settings.DialogOptions.Has(DialogOption::ShowReport);
  return configured && !handling.duplicate && !unticked;
}
