#include <filesystem>
#include <string>

#include "exceptions/support/options/running_module.h"
#include "platform/runtime/text.h"

// A host program is one module: its executable file.
bool IsRunningModule(std::string_view module_name) {
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  const size_t folder_end = module_name.find_last_of("\\/:");
  const std::string_view file_name =
      folder_end == std::string_view::npos ? module_name : module_name.substr(folder_end + 1);
  return !file_name.empty() && SameText(file_name, program);
}
