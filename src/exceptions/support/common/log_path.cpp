#include "exceptions/support/common/log_path.h"

#include <windows.h>

#include "exceptions/support/common/environment.h"
#include "exceptions/support/common/file_probes.h"
#include "exceptions/support/common/log_file_name.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/module.h"

namespace {

constexpr char kFallbackFolder[] = "OstrelLog";

bool MakeFolder(const std::string& folder) {
  return FolderExists(folder) || CreateDirectoryA(folder.c_str(), nullptr);
}

}  // namespace

bool EnsureLogPathWritable(std::string& path, bool per_program, bool read_only) {
  const auto probe = read_only ? CanOpenForRead : CanOpenForWrite;
  if (probe(path)) return true;

  std::string folder = WithTrailingBackslash(UserProfileFolder()) + kFallbackFolder;
  if (!MakeFolder(folder)) return false;
  if (per_program) {
    folder += "\\" + ChangeFileExt(ExtractFileName(ModuleFileName()), "");
    if (!MakeFolder(folder)) return false;
  }
  std::string candidate = folder + "\\" + ExtractFileName(path);
  if (!probe(candidate)) return false;
  path = std::move(candidate);
  return true;
}
