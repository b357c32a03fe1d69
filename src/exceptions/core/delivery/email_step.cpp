#include "exceptions/core/delivery/library_warning.h"
#include "exceptions/core/delivery/mail_ways.h"
#include "exceptions/core/delivery/send_steps.h"
#include "exceptions/core/util/step_retries.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kReportSeparator[] = "\r\n\r\n\r\n";

bool UsesSmtp(const ModuleSettings& settings) {
  return settings.MailMode == MailMethod::SmtpServer ||
         settings.MailMode == MailMethod::SmtpToExchanger;
}

std::string BodyReportText(const SendState& state) {
  return state.Settings().ReportInMailBody ? kReportSeparator + state.job.text_to_send
                                           : std::string();
}

bool AttemptMail(SendState& state) {
  const ModuleSettings& settings = state.Settings();
  const std::vector<TravelFile> files = TravelFiles(state, state.attachments);
  const std::string body = settings.MailBodyText + BodyReportText(state);
  if (UsesSmtp(settings)) {
    OpenSendProgress(state);
    const SmtpRoute route{settings.MailMode == MailMethod::SmtpToExchanger, settings.SmtpServer,
                          settings.SmtpServerPort, settings.SmtpLogin, settings.SmtpLoginPassword};
    return SendBySmtp(state, route, settings.SmtpSender, settings.MailSubject, body, files);
  }
  switch (SendByMapi(settings.MailRecipients, settings.MailSubject, body, files,
                     settings.SendOptions.Has(SendOption::ShowProgress))) {
    case MailOutcome::Sent:
      return true;
    case MailOutcome::Cancelled:
      // The user chose not to send: neither the mail program nor a retry is offered.
      state.mail_cancelled = true;
      return false;
    case MailOutcome::Failed:
      break;
  }
  // The mail program cannot take attachments: the report always goes in its body.
  return SendByMailto(settings.MailRecipients, settings.MailSubject,
                      settings.MailBodyText + kReportSeparator + state.job.report_text,
                      state.job.mail_program_wait_ms);
}

}  // namespace

bool SendByEmail(SendState& state) {
  SendEvents& events = state.Events();
  bool proceed = true;
  events.ActionNotify(SendAction::kBeforeMail, proceed);
  if (!proceed) return false;
  const auto ask_retry = [&] {
    bool retry = false;
    if (!state.mail_cancelled) events.ErrorNotify(SendAction::kAfterMail, retry);
    return retry;
  };
  const StepOutcome outcome = RunStepWithRetries([&] { return AttemptMail(state); }, ask_retry);
  if (outcome == StepOutcome::RetriesSpent) WarnThatRetriesAreSpent();
  proceed = outcome == StepOutcome::Succeeded;
  bool after = proceed;
  events.ActionNotify(SendAction::kAfterMail, after);
  return proceed;
}
