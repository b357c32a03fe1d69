#include "exceptions/core/web/web_kind.h"

#include <windows.h>

#include <mutex>

#include "exceptions/core/web/framework_state.h"
#include "exceptions/core/web/ini_text.h"
#include "platform/runtime/files.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/module.h"

namespace {

constexpr char kRequestMethodVariable[] = "REQUEST_METHOD";
constexpr char kIsapiEntry[] = "HttpExtensionProc";
constexpr size_t kIniParameter = 0, kOutputParameter = 2;

std::string win_cgi_output;

/// The INI file's text, or nothing when it is no file, is in use beyond sharing, or too big to
/// be an INI file of a request.
std::optional<std::string> ReadRequestIni(const std::string& file) {
  if (file.empty() || file.find_first_of("*?") != std::string::npos) return std::nullopt;
  UniqueHandle handle(CreateFileA(file.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!handle || !GetFileSizeEx(handle.get(), &size) || size.QuadPart > kMostWinCgiIniBytes)
    return std::nullopt;
  std::string content(static_cast<size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!content.empty() &&
      !ReadFile(handle.get(), content.data(), static_cast<DWORD>(content.size()), &read, nullptr))
    return std::nullopt;
  content.resize(read);
  return content;
}

bool FindWinCgiRequest() {
  if (IsConsole()) return false;
  const std::vector<std::string> parameters = ProgramParameters();
  if (parameters.size() <= kIniParameter) return false;
  const auto content = ReadRequestIni(parameters[kIniParameter]);
  if (!content) return false;
  const WinCgiRequest request = ReadWinCgiRequest(*content);
  if (request.request_method.empty()) return false;
  std::string output =
      parameters.size() > kOutputParameter ? parameters[kOutputParameter] : std::string();
  if (output.empty()) output = request.output_file;
  if (!FileExists(output)) return false;
  win_cgi_output = std::move(output);
  return true;
}

}  // namespace

bool IsCgi() {
  return IsConsole() && GetEnvironmentVariableA(kRequestMethodVariable, nullptr, 0) != 0;
}

bool IsWinCgi() {
  static std::once_flag once;
  static bool answer = false;
  std::call_once(once, [] { answer = FindWinCgiRequest(); });
  return answer;
}

std::string WinCgiOutputFile() {
  return IsWinCgi() ? win_cgi_output : std::string();
}

bool IsIsapi() {
  return IsLibrary() && FindExport<void>(OwnModule(), kIsapiEntry) != nullptr;
}

bool IsFrameworkProgram() {
  return Framework().hooked;
}

bool IsWebApplication() {
  return IsIsapi() || IsCgi() || IsWinCgi() || IsFrameworkProgram();
}

bool IsDesktopGui() {
  return !IsWebApplication() && !IsConsole();
}
