#include "platform/runtime/system_error.h"

#include <array>

#include "platform/runtime/text.h"

std::string SysErrorMessage(DWORD code) {
  std::array<char, 512> buffer{};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, buffer.data(), buffer.size(), nullptr);
  if (length == 0) return Format("System error %lu", code);

  std::string text = Trim({buffer.data(), length});
  if (text.ends_with('.')) text.pop_back();
  return text;
}

EOSError::EOSError(const char* action, DWORD code)
    : Exception(Format("%s: %s", action, SysErrorMessage(code).c_str())) {}
