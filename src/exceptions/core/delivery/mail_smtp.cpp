#include <winsock.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "exceptions/core/delivery/attachment_names.h"
#include "exceptions/core/delivery/library_warning.h"
#include "exceptions/core/delivery/mail_message.h"
#include "exceptions/core/delivery/mail_ways.h"
#include "exceptions/core/delivery/smtp_dialogue.h"
#include "exceptions/core/util/date_text.h"
#include "exceptions/support/common/utc_offset.h"
#include "exceptions/support/net/mx_lookup.h"
#include "exceptions/support/net/smtp_client.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text.h"

namespace {

constexpr DWORD kSmtpTimeoutMs = 30000;
constexpr DWORD kLookupTimeoutMs = 30000;
constexpr int kHostNameSize = 250;
constexpr char kMessageIdDomain[] = ZR_MESSAGE_ID_DOMAIN;  // a build setting
constexpr char kRecipientSeparators[] = ",;";
constexpr char kWhere[] = "SMTP";
constexpr std::uint16_t kAccepted = 250;

std::string LocalHostName() {
  char name[kHostNameSize + 1] = {};
  if (gethostname(name, kHostNameSize) != 0) return "localhost";
  return name;
}

/// The files read once for every recipient's message; one that cannot be read is left out.
std::vector<MailAttachment> ReadAttachments(const std::vector<TravelFile>& files) {
  std::vector<MailAttachment> attachments;
  for (const TravelFile& file : files) {
    if (Trim(file.path).empty() || !FileExists(file.path)) continue;
    try {
      attachments.push_back({file.name, ReadFileBytes(file.path)});
    } catch (const Exception&) {
      // Locked or unreadable: the mail goes without it.
    }
  }
  return attachments;
}

struct SmtpMessage {
  std::string sender;
  std::string subject;
  std::string body;
  const std::vector<MailAttachment>& attachments;
};

bool SmtpSession(SendState& state, const SmtpRoute& route, const std::string& recipient,
                 const SmtpMessage& message) {
  const ModuleSettings& settings = state.Settings();
  try {
    ShowSendProgressText(state, settings.Text(TextId::SendConnecting));
    TOstrelClientSMTP client(route.server, kSmtpTimeoutMs, true, route.port);
    client.Open();
    ShowSendProgressText(state, settings.Text(TextId::SendConnected));
    const SmtpAccount account{route.login, route.password};
    const std::vector<SmtpCommand> commands =
        SmtpCommands(LocalHostName(), message.sender, recipient, account);
    // The bar's steps: the connection, each command, and the message by its bytes.
    constexpr long long kStep = 1000;
    const long long steps = (static_cast<long long>(commands.size()) + 2) * kStep;
    long long done = kStep;
    SetRecipientProgress(state, done, steps);
    bool envelope_shown = false;
    for (const SmtpCommand& command : commands) {
      if (command.phase == SmtpPhase::Envelope && !envelope_shown) {
        ShowSendProgressText(state, settings.Text(TextId::SendSending));
        envelope_shown = true;
      }
      const bool accepted = command.secret ? client.ExchangeSecretLine(command.line, command.codes)
                                           : client.ExchangeLine(command.line, command.codes);
      if (!accepted) return false;
      SetRecipientProgress(state, done += kStep, steps);
    }
    const MailHeaders headers{DateText(Now(), UtcOffsetMinutes()), message.sender, recipient,
                              message.subject,
                              std::to_string(GetTickCount()) + "@" + kMessageIdDomain};
    const std::string text = ComposeMailMessage(headers, message.body, message.attachments) + ".";
    if (state.progress_open) {
      client.OnProgress = [&state, done, steps](TOstrelClientSocket&, int sent, int total) {
        if (total > 0) SetRecipientProgress(state, done + sent * kStep / total, steps);
      };
    }
    const bool sent = client.ExchangeLine(text, {kAccepted});
    client.OnProgress = nullptr;
    if (sent) SetRecipientProgress(state, steps, steps);
    return sent;
  } catch (...) {
    WarnFromException(TOstrelLogErrorCode::oeEmailSMTPError, kWhere);
    return false;
  }
}

}  // namespace

bool SendBySmtp(SendState& state, const SmtpRoute& route, const std::string& sender,
                const std::string& subject, const std::string& body,
                const std::vector<TravelFile>& files) {
  const std::vector<std::string> recipients =
      SplitList(state.Settings().MailRecipients, kRecipientSeparators);
  state.recipient_count = static_cast<int>(recipients.size());
  const std::vector<MailAttachment> attachments = ReadAttachments(files);
  const SmtpMessage message{sender, subject, body, attachments};
  bool any_sent = false;
  try {
    for (size_t i = 0; i < recipients.size(); ++i) {
      state.recipient = static_cast<int>(i) + 1;
      SetRecipientProgress(state, 0, 1);
      SmtpRoute this_route = route;
      if (route.use_exchangers) {
        ShowSendProgressText(state, state.Settings().Text(TextId::SendResolving));
        this_route.server = LookupMailExchanger(recipients[i], kLookupTimeoutMs);
        this_route.login.clear();
        this_route.password.clear();
      }
      if (SmtpSession(state, this_route, recipients[i], message)) any_sent = true;
    }
  } catch (...) {
    any_sent = false;
    WarnFromException(TOstrelLogErrorCode::oeEmailSMTPError, kWhere);
  }
  CloseSendProgress(state);
  return any_sent;
}
