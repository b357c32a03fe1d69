#pragma once

// The command line that hands a report to the user's mail program through a "mailto:" address.

#include <optional>
#include <string>
#include <string_view>

/// CreateProcess takes command lines of up to this many characters.
inline constexpr size_t kMailtoCommandLimit = 32767 - 1;

/// "-", digits, letters and bytes of 128 or more stay; every other byte becomes "%" and two
/// upper-case hexadecimal digits. The result holds no blank, quotation mark or control character.
std::string MailtoEscape(std::string_view text);

/// Like MailtoEscape, but the characters of address lists ("@", ".", "_", "+" and ",") stay too.
std::string MailtoRecipientsEscape(std::string_view recipients);

/// The command template (the registered command of the mailto handler) with every "%1" replaced
/// by the address "mailto:" recipients "?Subject=" subject "&Body=" body, all escaped. When the
/// line would exceed `limit`, the body is cut, never inside an escape, and then the subject;
/// nullopt when even the recipients do not fit.
std::optional<std::string> MailtoCommandLine(std::string_view command_template,
                                             std::string_view recipients, std::string_view subject,
                                             std::string_view body,
                                             size_t limit = kMailtoCommandLimit);
