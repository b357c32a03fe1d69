#include "shared/zr_text.h"

#include "platform/runtime/text.h"

namespace {

constexpr size_t kDebugNameWidth = 35;

bool NeedsEscape(char c) {
  return c == '%' || c == '&' || c == '#' || static_cast<unsigned char>(c) < ' ';
}

std::string EscapeForMailTo(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    escaped +=
        NeedsEscape(c) ? "%" + IntToHex(static_cast<unsigned char>(c), 2) : std::string(1, c);
  }
  return escaped;
}

}  // namespace

std::string IntToShortStr(int number) {
  return std::to_string(number);
}

std::string UpperFileExt(std::string_view file_name) {
  const size_t dot = file_name.find_last_of(".\\:");
  if (dot == std::string_view::npos || file_name[dot] != '.') return "";
  return UpperCase(file_name.substr(dot + 1));
}

std::string FileNameOnly(std::string_view file_name) {
  const size_t folder_end = file_name.find_last_of("/\\:");
  std::string_view name =
      folder_end == std::string_view::npos ? file_name : file_name.substr(folder_end + 1);
  return std::string(name.substr(0, name.rfind('.')));
}

std::string DebugLine(std::string_view routine, std::string_view message) {
  std::string line(routine);
  if (line.size() < kDebugNameWidth) line.append(kDebugNameWidth - line.size(), '_');
  return line.append(" ").append(message);
}

std::string MailToUrl(std::string_view address, std::string_view subject, std::string_view body) {
  return "mailto:" + std::string(address) + "?Subject=" + EscapeForMailTo(subject) +
         "&body=" + EscapeForMailTo(body.substr(0, kMailBodyLimit));
}
