#include "exceptions/support/common/file_probes.h"

#include <windows.h>

#include "exceptions/support/common/dos_date_time.h"
#include "platform/runtime/handles.h"

namespace {

constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

}  // namespace

TDateTime GetFileModifiedTime(const std::string& file) {
  WIN32_FIND_DATAA found;
  if (!UniqueFind(FindFirstFileA(file.c_str(), &found))) return 0;
  return FoundFileModifiedTime(found);
}

TDateTime FoundFileModifiedTime(const WIN32_FIND_DATAA& found) {
  FILETIME local;
  WORD date = 0;
  WORD time = 0;
  if (!FileTimeToLocalFileTime(&found.ftLastWriteTime, &local) ||
      !FileTimeToDosDateTime(&local, &date, &time)) {
    return 0;
  }
  return DosDateTimeToDateTime(date, time);
}

bool CanOpenForWrite(const std::string& file) {
  UniqueHandle handle(CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, kShareReadWrite,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle) return false;
  const bool created = GetLastError() != ERROR_ALREADY_EXISTS;
  handle.reset();
  if (created) DeleteFileA(file.c_str());
  return true;
}

bool CanOpenForRead(const std::string& file) {
  return static_cast<bool>(UniqueHandle(CreateFileA(file.c_str(), GENERIC_READ, kShareReadWrite,
                                                    nullptr, OPEN_EXISTING, 0, nullptr)));
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
