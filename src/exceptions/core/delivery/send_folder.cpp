#include "exceptions/core/delivery/send_folder.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

#include "exceptions/core/util/system_tests.h"
#include "platform/runtime/files.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kFolderPrefix[] = "OstrelSend";
constexpr int kAttempts = 100;

std::atomic<unsigned> sends_made = 0;

void DeleteFolderFiles(const std::string& folder) {
  WIN32_FIND_DATAA found;
  UniqueFind find(FindFirstFileA((folder + "*").c_str(), &found));
  if (!find) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      DeleteFileA((folder + found.cFileName).c_str());
    }
  } while (FindNextFileA(find.get(), &found));
}

}  // namespace

SendFolder::SendFolder() {
  const std::string temp = TempFolder();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string candidate =
        temp + Format("%s%lu_%u\\", kFolderPrefix, GetCurrentProcessId(), sends_made.fetch_add(1));
    // CreateDirectory fails for a folder that is there already, so the folder is ours alone.
    if (CreateDirectoryA(candidate.c_str(), nullptr)) {
      path_ = candidate;
      return;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) ThrowFileError("create", candidate);
  }
  ThrowFileError("create", temp + kFolderPrefix);
}

SendFolder::~SendFolder() {
  // Deleting the files by name spares a listing of the folder, which costs as much as a file.
  for (const std::string& name : names_) DeleteFileA((path_ + name).c_str());
  if (RemoveDirectoryA(path_.c_str())) return;
  DeleteFolderFiles(path_);
  RemoveDirectoryA(path_.c_str());
}

std::string SendFolder::File(const std::string& name) {
  if (std::ranges::find(names_, name) == names_.end()) names_.push_back(name);
  return path_ + name;
}
