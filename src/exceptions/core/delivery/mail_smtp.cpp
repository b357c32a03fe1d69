#include <winsock.h>
#include <windows.h>

#include <memory>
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

/// Text of the options and the report (in the system's ANSI code page) in UTF-8, which the
/// message declares wherever it carries more than 7-bit text.
std::string AnsiToUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int wide_length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring wide(wide_length, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), wide_length);
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
  std::string utf8(length, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

/// The files read once for every recipient's message; one that cannot be read is left out.
std::vector<MailAttachment> ReadAttachments(const std::vector<TravelFile>& files) {
  std::vector<MailAttachment> attachments;
  for (const TravelFile& file : files) {
    if (Trim(file.path).empty()) continue;
    try {
      attachments.push_back({file.name, ReadFileBytes(file.path)});
    } catch (const Exception&) {
      // Gone, locked or unreadable: the mail goes without it.
    }
  }
  return attachments;
}

struct SmtpMessage {
  std::string sender;
  std::string subject;
  std::string content;  // all of the mail after its headers
};

/// The servers that may take a recipient's mail, in the order to try them.
struct Servers {
  std::vector<std::string> hosts;
  std::uint16_t port = 0;
  SmtpAccount account;
};

/// A connection to the first of the servers that can be reached and greets; when none can, the
/// last one's failure.
std::unique_ptr<TOstrelClientSMTP> OpenFirstReachable(const Servers& servers, DWORD timeout_ms) {
  for (std::size_t i = 0;; ++i) {
    auto client =
        std::make_unique<TOstrelClientSMTP>(servers.hosts[i], timeout_ms, true, servers.port);
    try {
      client->Open();
      return client;
    } catch (const EOstrelSocketError&) {
      if (i + 1 >= servers.hosts.size()) throw;
    }
  }
}

bool SmtpSession(SendState& state, const Servers& servers, const std::string& recipient,
                 const SmtpMessage& message) {
  const ModuleSettings& settings = state.Settings();
  try {
    ShowSendProgressText(state, settings.Text(TextId::SendConnecting));
    const std::unique_ptr<TOstrelClientSMTP> connection =
        OpenFirstReachable(servers, state.job.server_timeout_ms);
    TOstrelClientSMTP& client = *connection;
    ShowSendProgressText(state, settings.Text(TextId::SendConnected));
    const std::vector<SmtpCommand> commands =
        SmtpCommands(LocalHostName(), message.sender, recipient, servers.account);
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
    const std::string text = MailWithHeaders(headers, message.content) + ".";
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
  const SmtpMessage message{sender, AnsiToUtf8(subject),
                            ComposeMailContent(AnsiToUtf8(body), ReadAttachments(files))};
  bool any_sent = false;
  try {
    for (size_t i = 0; i < recipients.size(); ++i) {
      state.recipient = static_cast<int>(i) + 1;
      SetRecipientProgress(state, 0, 1);
      Servers servers{{route.server}, route.port, {route.login, route.password}};
      if (route.use_exchangers) {
        ShowSendProgressText(state, state.Settings().Text(TextId::SendResolving));
        servers.hosts = LookupMailExchanger(recipients[i], state.job.server_timeout_ms);
        servers.account = {};
      }
      if (SmtpSession(state, servers, recipients[i], message)) any_sent = true;
    }
  } catch (...) {
    any_sent = false;
    WarnFromException(TOstrelLogErrorCode::oeEmailSMTPError, kWhere);
  }
  CloseSendProgress(state);
  return any_sent;
}
