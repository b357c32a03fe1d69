#include "platform/runtime/files.h"

#include "platform/runtime/exception.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/scope_exit.h"
#include "platform/runtime/system_error.h"
#include "platform/runtime/text.h"

namespace {

constexpr LONGLONG kLargestFile = 1 << 30;  // more does not fit the address space in one piece

/// `shown_path` is the name that the user knows the file by.
void WriteNewFile(const std::string& path, std::string_view bytes, const std::string& shown_path) {
  const UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) ThrowFileError("create", shown_path);
  if (!WriteAll(file.get(), bytes)) ThrowFileError("write", shown_path);
}

}  // namespace

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string ReadFileBytes(const std::string& path) {
  const UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size;
  if (!file || !GetFileSizeEx(file.get(), &size)) ThrowFileError("open", path);
  if (size.QuadPart > kLargestFile) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    ThrowFileError("read", path);
  }

  std::string bytes(size.LowPart, '\0');
  DWORD count = 0;
  if (!ReadFile(file.get(), bytes.data(), bytes.size(), &count, nullptr))
    ThrowFileError("read", path);
  bytes.resize(count);
  return bytes;
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
  WriteNewFile(path, bytes, path);
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
  const std::string draft = path + Format(".%lx.tmp", GetCurrentThreadId());
  const ScopeExit remove_draft([&] { DeleteFileA(draft.c_str()); });
  WriteNewFile(draft, bytes, path);
  if (!MoveFileExA(draft.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ThrowFileError("write", path);
  }
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD count = 0;
    if (!WriteFile(file, bytes.data(), bytes.size(), &count, nullptr)) return false;
    if (count == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    bytes.remove_prefix(count);
  }
  return true;
}

void ThrowFileError(const char* verb, const std::string& path) {
  const std::string reason = SysErrorMessage(GetLastError());
  throw EInOutError(Format("Cannot %s file \"%s\". %s", verb, path.c_str(), reason.c_str()));
}
