#include "exceptions/core/delivery/mail_message.h"

#include "exceptions/core/util/text_routines.h"
#include "exceptions/support/codec/base64.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kPngExtension[] = ".PNG";
constexpr char kNameIndent[] = "        ";

/// A header value on one line, for use inside angle brackets or as it stands.
std::string HeaderValue(std::string_view value) {
  return SingleLineText(value);
}

/// A quoted parameter value: on one line, with backslash and quotation mark escaped.
std::string QuotedValue(std::string_view value) {
  std::string quoted = "\"";
  for (const char c : SingleLineText(value)) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string AttachmentPart(const MailAttachment& attachment) {
  const std::string name = QuotedValue(attachment.name);
  std::string part = kCrLf;
  part += std::string("--") + kMailBoundary + kCrLf;
  part += "Content-Type: " + AttachmentContentType(attachment.name) + ";" + kCrLf;
  part += kNameIndent + std::string("name=") + name + kCrLf;
  part += std::string("Content-Transfer-Encoding: base64") + kCrLf;
  part += std::string("Content-Disposition: attachment;") + kCrLf;
  part += kNameIndent + std::string("filename=") + name + kCrLf;
  part += kCrLf;
  part += Base64Lines(attachment.bytes);
  part += kCrLf;
  return part;
}

}  // namespace

std::string Base64Lines(std::string_view bytes) {
  const std::string encoded = BufferToBase64(bytes.data(), bytes.size());
  std::string lines;
  lines.reserve(encoded.size() + encoded.size() / kBase64LineLength * 2);
  for (size_t at = 0; at < encoded.size(); at += kBase64LineLength) {
    const std::string_view line = std::string_view(encoded).substr(at, kBase64LineLength);
    lines += line;
    if (line.size() == kBase64LineLength) lines += kCrLf;
  }
  return lines;
}

std::string AttachmentContentType(std::string_view name) {
  const std::string upper = UpperCase(name);
  return upper.ends_with(kPngExtension) ? "image/png" : "application/octet-stream";
}

std::string DotStuff(std::string_view text) {
  std::string stuffed;
  stuffed.reserve(text.size());
  bool line_start = true;
  for (const char c : text) {
    if (line_start && c == '.') stuffed += '.';
    stuffed += c;
    line_start = c == '\n';
  }
  return stuffed;
}

std::string ComposeMailMessage(const MailHeaders& headers, std::string_view body,
                               const std::vector<MailAttachment>& attachments) {
  const std::string boundary_line = std::string("--") + kMailBoundary + kCrLf;
  std::string text;
  text += "Date: " + HeaderValue(headers.date) + kCrLf;
  text += "From: <" + HeaderValue(headers.sender) + ">" + kCrLf;
  text += "Subject: " + HeaderValue(headers.subject) + kCrLf;
  text += "To: <" + HeaderValue(headers.recipient) + ">" + kCrLf;
  text += std::string("Content-Type: multipart/mixed; boundary=\"") + kMailBoundary + "\";" + kCrLf;
  text += std::string("MIME-Version: 1.0") + kCrLf;
  text += "Message-ID: <" + HeaderValue(headers.message_id) + ">" + kCrLf;
  text += kCrLf;
  text += std::string("This is a multi-part message in MIME format") + kCrLf;
  text += kCrLf;
  text += boundary_line;
  text += std::string("Content-Type: text/plain") + kCrLf;
  text += std::string("Content-Transfer-Encoding: 7bit") + kCrLf;
  text += kCrLf;
  text += body;
  text += kCrLf;
  for (const MailAttachment& attachment : attachments) text += AttachmentPart(attachment);
  text += std::string("--") + kMailBoundary + "--" + kCrLf;
  return DotStuff(text);
}
