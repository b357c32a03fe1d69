#include "exceptions/support/common/log_file_name.h"

#include <algorithm>

#include "platform/runtime/file_names.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::string_view kForbiddenInFileNames = "\"*/:<>?\\|";

}  // namespace

std::string WithTrailingBackslash(std::string_view folder) {
  std::string result(folder);
  if (!result.ends_with('\\')) result += '\\';
  return result;
}

std::string ResolveOutputFile(std::string_view log_location, std::string_view file) {
  if (LowerCase(ExtractFileExt(log_location)) == kReportLogExtension) {
    return std::string(log_location);
  }
  const std::string folder =
      log_location.empty() ? ExtractFilePath(file) : std::string(log_location);
  return WithTrailingBackslash(folder) + ExtractFileName(file);
}

std::string ReportLogFileName(std::string_view log_location, std::string_view file,
                              std::string_view computer_name) {
  std::string path = ResolveOutputFile(log_location, ChangeFileExt(file, kReportLogExtension));
  if (computer_name.empty()) return path;
  return ChangeFileExt(path, "") + "_" + std::string(computer_name) + ExtractFileExt(path);
}

std::string FileSafeComputerName(std::string_view computer_name) {
  std::string name(computer_name);
  std::ranges::replace_if(
      name, [](char c) { return kForbiddenInFileNames.find(c) != std::string_view::npos; }, '_');
  return name;
}
