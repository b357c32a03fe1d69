#pragma once

// The text of one report mail: headers, a plain-text part and Base64 attachments in one
// multipart/mixed message, ready for the DATA phase of an SMTP conversation.

#include <string>
#include <string_view>
#include <vector>

inline constexpr char kMailBoundary[] = "=_xcjvnxkbhvfkxzhfdbvzldjhfv";
inline constexpr size_t kBase64LineLength = 80;

struct MailHeaders {
  std::string date;  // as DateText writes it
  std::string sender;
  std::string recipient;
  std::string subject;     // UTF-8
  std::string message_id;  // without the angle brackets
};

struct MailAttachment {
  std::string name;  // the name it travels under
  std::string bytes;
};

/// CR LF after every kBase64LineLength characters; a last partial line has none.
std::string Base64Lines(std::string_view bytes);

/// "image/png" for a name ending in ".png" in any letter case, else "application/octet-stream".
std::string AttachmentContentType(std::string_view name);

/// Every line that starts with "." gets a second one, so that no line of the text can end the
/// message early.
std::string DotStuff(std::string_view text);

/// Every line end (CR LF, a lone LF or a lone CR) as CR LF.
std::string WithCrLf(std::string_view text);

/// Quoted-printable (RFC 2045) of a text whose lines end with CR LF: the line ends stay, and no
/// line grows beyond 76 characters.
std::string QuotedPrintable(std::string_view text);

/// A header value as it may travel: as it stands when it is 7-bit and short, else as encoded
/// words of UTF-8 (RFC 2047), folded onto lines of their own.
std::string HeaderText(std::string_view utf8);

/// The whole message, dot-stuffed, ending with the closing boundary and CR LF; the "." that ends
/// the DATA phase is not part of it. The body (UTF-8) travels as 7-bit text when it is, with no
/// line beyond 998 characters, and as quoted-printable otherwise; its line ends become CR LF.
/// No value can add a header or a part: line breaks in the header values become blanks, and
/// attachment names are quoted with their quotes escaped.
std::string ComposeMailMessage(const MailHeaders& headers, std::string_view body,
                               const std::vector<MailAttachment>& attachments);

/// What follows the headers in the message above, dot-stuffed: the same for every recipient, so
/// that a send to several encodes its attachments once.
std::string ComposeMailContent(std::string_view body,
                               const std::vector<MailAttachment>& attachments);
/// The message above from its headers and what ComposeMailContent made.
std::string MailWithHeaders(const MailHeaders& headers, std::string_view content);
