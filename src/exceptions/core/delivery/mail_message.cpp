#include "exceptions/core/delivery/mail_message.h"

#include <algorithm>

#include "exceptions/core/util/text_routines.h"
#include "exceptions/support/codec/base64.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kPngExtension[] = ".PNG";
constexpr char kNameIndent[] = "        ";
constexpr std::size_t kMaxLine = 998;          // RFC 5322, without CR LF
constexpr std::size_t kMaxQuotedLine = 76;     // RFC 2045, the soft break's "=" included
constexpr std::size_t kMaxPlainHeader = 900;   // leaves room for the header's name
constexpr std::size_t kEncodedWordBytes = 39;  // 52 Base64 characters a word
constexpr char kEncodedWordStart[] = "=?utf-8?B?";
constexpr char kEncodedWordEnd[] = "?=";
constexpr char kFold[] = "\r\n ";
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsEightBit(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}

bool IsSevenBitText(std::string_view text) {
  return std::ranges::none_of(text, IsEightBit);
}

/// Whether every line of a text with CR LF line ends is within kMaxLine.
bool LinesFit(std::string_view text) {
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(kCrLf, start), text.size());
    if (end - start > kMaxLine) return false;
    start = end + 2;
  }
  return true;
}

/// Where a piece of UTF-8 of at most `limit` bytes from `start` ends, not inside a character.
std::size_t Utf8PieceEnd(std::string_view text, std::size_t start, std::size_t limit) {
  std::size_t end = std::min(start + limit, text.size());
  const auto is_continuation = [&](std::size_t at) {
    return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
  };
  while (end < text.size() && end > start + 1 && is_continuation(end)) --end;
  return end;
}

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

std::string WithCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 32);
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\r') {
      if (at + 1 < text.size() && text[at + 1] == '\n') ++at;
      result += kCrLf;
    } else if (c == '\n') {
      result += kCrLf;
    } else {
      result += c;
    }
  }
  return result;
}

std::string QuotedPrintable(std::string_view text) {
  std::string encoded;
  encoded.reserve(text.size() + text.size() / 8);
  std::size_t line_length = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text.substr(at).starts_with(kCrLf)) {
      encoded += kCrLf;
      line_length = 0;
      ++at;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[at]);
    const bool line_ends = at + 1 == text.size() || text.substr(at + 1).starts_with(kCrLf);
    const bool blank = byte == ' ' || byte == '\t';
    const bool plain = (byte >= 0x21 && byte <= 0x7E && byte != '=') || (blank && !line_ends);
    std::string token(1, static_cast<char>(byte));
    if (!plain) token = {'=', kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
    // The soft break "=" must fit too, unless this is the line's last token.
    const std::size_t room = line_ends ? kMaxQuotedLine : kMaxQuotedLine - 1;
    if (line_length + token.size() > room) {
      encoded += "=";
      encoded += kCrLf;
      line_length = 0;
    }
    encoded += token;
    line_length += token.size();
  }
  return encoded;
}

std::string HeaderText(std::string_view utf8) {
  const std::string value = SingleLineText(utf8);
  if (IsSevenBitText(value) && value.size() <= kMaxPlainHeader) return value;
  std::string words;
  for (std::size_t start = 0; start < value.size();) {
    const std::size_t end = Utf8PieceEnd(value, start, kEncodedWordBytes);
    if (!words.empty()) words += kFold;
    words += kEncodedWordStart;
    words += BufferToBase64(value.data() + start, end - start);
    words += kEncodedWordEnd;
    start = end;
  }
  return words;
}

std::string ComposeMailContent(std::string_view body,
                               const std::vector<MailAttachment>& attachments) {
  std::string text = std::string("This is a multi-part message in MIME format") + kCrLf;
  text += kCrLf;
  text += std::string("--") + kMailBoundary + kCrLf;
  const std::string lines = WithCrLf(body);
  if (IsSevenBitText(lines) && LinesFit(lines)) {
    text += std::string("Content-Type: text/plain") + kCrLf;
    text += std::string("Content-Transfer-Encoding: 7bit") + kCrLf;
    text += kCrLf;
    text += lines;
  } else {
    text += std::string("Content-Type: text/plain; charset=utf-8") + kCrLf;
    text += std::string("Content-Transfer-Encoding: quoted-printable") + kCrLf;
    text += kCrLf;
    text += QuotedPrintable(lines);
  }
  text += kCrLf;
  for (const MailAttachment& attachment : attachments) text += AttachmentPart(attachment);
  text += std::string("--") + kMailBoundary + "--" + kCrLf;
  return DotStuff(text);
}

std::string MailWithHeaders(const MailHeaders& headers, std::string_view content) {
  std::string text;
  text += "Date: " + HeaderValue(headers.date) + kCrLf;
  text += "From: <" + HeaderValue(headers.sender) + ">" + kCrLf;
  text += "Subject: " + HeaderText(headers.subject) + kCrLf;
  text += "To: <" + HeaderValue(headers.recipient) + ">" + kCrLf;
  text += std::string("Content-Type: multipart/mixed; boundary=\"") + kMailBoundary + "\";" + kCrLf;
  text += std::string("MIME-Version: 1.0") + kCrLf;
  text += "Message-ID: <" + HeaderValue(headers.message_id) + ">" + kCrLf;
  text += kCrLf;
  // The headers end with a line end, so the content's lines start where they did on their own.
  text = DotStuff(text);
  text += content;
  return text;
}

std::string ComposeMailMessage(const MailHeaders& headers, std::string_view body,
                               const std::vector<MailAttachment>& attachments) {
  return MailWithHeaders(headers, ComposeMailContent(body, attachments));
}
