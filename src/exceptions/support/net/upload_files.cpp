#include "exceptions/support/net/upload_files.h"

#include "platform/runtime/file_names.h"
#include "platform/runtime/files.h"
#include "platform/runtime/handles.h"

bool IsExistingFile(const std::string& path) {
  return !path.empty() && FileExists(path);
}

DWORD FileSizeOf(const std::string& path) {
  WIN32_FIND_DATAA found;
  const UniqueFind find(FindFirstFileA(path.c_str(), &found));
  return find ? found.nFileSizeLow : 0;
}

std::string NameAsSent(const std::vector<std::string>& paths, const std::vector<std::string>& names,
                       std::size_t index) {
  return index < names.size() ? names[index] : ExtractFileName(paths[index]);
}
