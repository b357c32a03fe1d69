#pragma once

// The text routines of the shared units. Plain C++, also built for the host.

#include <string>
#include <string_view>

/// The decimal text of a number.
std::string IntToShortStr(int number);

/// The extension in capitals, without its dot: the text after the last "." that follows the last
/// "\" or ":". Empty when there is none (c:\x\shot.jpeg gives JPEG).
std::string UpperFileExt(std::string_view file_name);

/// The name after the last "/", "\" or ":", without its last "." and what follows it
/// (c:\x\shot.old.jpg gives shot.old).
std::string FileNameOnly(std::string_view file_name);

/// A line of debugger output: the routine name padded with "_" to 35 characters, a blank and the
/// message.
std::string DebugLine(std::string_view routine, std::string_view message);

/// The longest mail body that is handed to the mail program, counted before escaping.
inline constexpr size_t kMailBodyLimit = 1900;

/// A "mailto:" address with a subject and a body, both escaped for the address: "%", "&", "#"
/// and control characters as "%XX", so that they can neither end nor change the field. The body
/// is cut to kMailBodyLimit characters first.
std::string MailToUrl(std::string_view address, std::string_view subject, std::string_view body);
