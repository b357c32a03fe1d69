#include "logger/log_file.h"

#include "platform/runtime/exception.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text.h"

void LogFile::Open() {
  // Others may read it, or delete it, while the server writes.
  file_.reset(CreateFileA(path_.c_str(), GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file_) ThrowFileError("open", path_);
  if (SetFilePointer(file_.get(), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER &&
      GetLastError() != NO_ERROR) {
    file_.reset();
    ThrowFileError("open", path_);
  }
}

void LogFile::Append(std::string_view line) {
  if (!file_) throw EInOutError(Format("File \"%s\" is not open", path_.c_str()));
  std::string text(line);
  text += kCrLf;
  if (!WriteAll(file_.get(), text)) ThrowFileError("write", path_);
}

void LogFile::Close() {
  if (file_ && !CloseHandle(file_.release())) ThrowFileError("close", path_);
}
