#include "exceptions/core/delivery/mailto_command.h"

#include "exceptions/support/common/text_helpers.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::string_view kPlaceholder = "%1";
constexpr std::string_view kAddressCharacters = "@._+,";

bool PassesUnchanged(unsigned char c) {
  return c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         c >= 128;
}

std::string Escape(std::string_view text, std::string_view also_unchanged) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (PassesUnchanged(byte) || also_unchanged.find(c) != std::string_view::npos) {
      escaped += c;
    } else {
      escaped += "%" + IntToHex(byte, 2);
    }
  }
  return escaped;
}

/// The longest start of an escaped text that is at most `length` long and ends between escapes.
std::string_view CutEscaped(std::string_view escaped, size_t length) {
  if (escaped.size() <= length) return escaped;
  size_t cut = length;
  // An escape is three characters; back off when the cut falls inside one.
  for (size_t back = 1; back <= 2 && back <= cut; ++back) {
    if (escaped[cut - back] == '%') {
      cut -= back;
      break;
    }
  }
  return escaped.substr(0, cut);
}

size_t PlaceholderCount(std::string_view command) {
  size_t count = 0;
  for (size_t at = command.find(kPlaceholder); at != std::string_view::npos;
       at = command.find(kPlaceholder, at + kPlaceholder.size())) {
    ++count;
  }
  return count;
}

}  // namespace

std::string MailtoEscape(std::string_view text) {
  return Escape(text, {});
}

std::string MailtoRecipientsEscape(std::string_view recipients) {
  return Escape(recipients, kAddressCharacters);
}

std::optional<std::string> MailtoCommandLine(std::string_view command_template,
                                             std::string_view recipients, std::string_view subject,
                                             std::string_view body, size_t limit) {
  const size_t copies = PlaceholderCount(command_template);
  const size_t fixed = command_template.size() - copies * kPlaceholder.size();
  if (fixed > limit) return std::nullopt;
  if (copies == 0) return std::string(command_template);
  // Each copy of the address may take an equal share of what the template leaves.
  const size_t room = (limit - fixed) / copies;

  const std::string head = "mailto:" + MailtoRecipientsEscape(recipients);
  const std::string subject_key = "?Subject=";
  const std::string body_key = "&Body=";
  if (head.size() + subject_key.size() + body_key.size() > room) return std::nullopt;

  const std::string escaped_subject = MailtoEscape(subject);
  const std::string escaped_body = MailtoEscape(body);
  size_t left = room - head.size() - subject_key.size() - body_key.size();
  const std::string_view kept_subject = CutEscaped(escaped_subject, left);
  left -= kept_subject.size();
  const std::string_view kept_body = CutEscaped(escaped_body, left);

  const std::string url =
      head + subject_key + std::string(kept_subject) + body_key + std::string(kept_body);
  return ReplaceAll(command_template, kPlaceholder, url);
}
