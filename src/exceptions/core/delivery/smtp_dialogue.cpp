#include "exceptions/core/delivery/smtp_dialogue.h"

#include "exceptions/core/util/text_routines.h"
#include "exceptions/support/codec/base64.h"

namespace {

constexpr std::uint16_t kOk = 250;
constexpr std::uint16_t kWillForward = 251;
constexpr std::uint16_t kAuthContinue = 334;
constexpr std::uint16_t kAuthAccepted = 235;
constexpr std::uint16_t kStartInput = 354;

}  // namespace

std::vector<SmtpCommand> SmtpCommands(std::string_view local_host, std::string_view sender,
                                      std::string_view recipient, const SmtpAccount& account) {
  const std::string host = SingleLineText(local_host);
  const std::string mail_from = "MAIL FROM:<" + SingleLineText(sender) + ">";
  std::vector<SmtpCommand> commands;
  if (account.LogsIn()) {
    commands = {
        {SmtpPhase::Greeting, "EHLO " + host, {kOk}},
        {SmtpPhase::Greeting, "RSET", {kOk}},
        {SmtpPhase::Greeting, "AUTH LOGIN", {kAuthContinue}},
        {SmtpPhase::Greeting, TextToBase64(account.login), {kAuthContinue}, true},
        {SmtpPhase::Greeting, TextToBase64(account.password), {kAuthAccepted}, true},
    };
  } else {
    commands = {
        {SmtpPhase::Greeting, "HELO " + host, {kOk}},
        {SmtpPhase::Greeting, "RSET", {kOk}},
    };
  }
  commands.push_back({SmtpPhase::Greeting, mail_from, {kOk}});
  commands.push_back(
      {SmtpPhase::Envelope, "RCPT TO:<" + SingleLineText(recipient) + ">", {kOk, kWillForward}});
  commands.push_back({SmtpPhase::Envelope, "DATA", {kStartInput}});
  return commands;
}
