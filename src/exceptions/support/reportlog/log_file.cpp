#include "exceptions/support/reportlog/log_file.h"

#include <algorithm>

#include "exceptions/support/common/log_path.h"
#include "exceptions/support/reportlog/report_xml.h"
#include "platform/runtime/files.h"

namespace {

std::string ReadWholeFile(HANDLE file, const std::string& path) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) ThrowFileError("read", path);
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD read = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
    if (!ReadFile(file, bytes.data() + done, wanted, &read, nullptr)) ThrowFileError("read", path);
    if (read == 0) break;
    done += read;
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

TLogFile::TLogFile(std::string path, bool read_only) : path_(std::move(path)) {
  if (path_.empty()) return;
  EnsureLogPathWritable(path_, true, read_only);
  if (!FileExists(path_)) return;
  const DWORD access = read_only ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  stream_.reset(CreateFileA(path_.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!stream_) ThrowFileError("open", path_);
  entries_.Load(ReadWholeFile(stream_.get(), path_));
}

void TLogFile::Save() {
  if (path_.empty()) return;
  if (!stream_) {
    stream_.reset(CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!stream_) ThrowFileError("create", path_);
  }
  if (SetFilePointer(stream_.get(), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
      !WriteAll(stream_.get(), entries_.FileText()) || !SetEndOfFile(stream_.get()))
    ThrowFileError("write", path_);
}

void TLogFile::SaveAsXml(const std::string& file_name) const {
  WriteFileBytes(file_name, XmlFileText(entries_.Entries()));
}
