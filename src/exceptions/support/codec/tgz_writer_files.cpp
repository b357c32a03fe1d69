#include <windows.h>

#include "exceptions/support/codec/tar_stream.h"
#include "exceptions/support/codec/tgz_writer.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/files.h"
#include "platform/runtime/handles.h"

void TTGZWriter::AddFile(const std::string& path, std::string_view archive_name) {
  const std::string data = ReadFileBytes(path);
  const std::string name = ExtractFileName(archive_name.empty() ? path : archive_name);
  AppendTarEntry(tar_, name, data, GetFileTimeUtc(path));
}

void TTGZWriter::Finish() const {
  WriteFileBytes(archive_file_name_, ArchiveBytes());
}

TDateTime GetFileTimeUtc(const std::string& path) {
  WIN32_FIND_DATAA found;
  const UniqueFind search(FindFirstFileA(path.c_str(), &found));
  if (!search || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  SYSTEMTIME time;
  if (!FileTimeToSystemTime(&found.ftLastWriteTime, &time)) return 0;
  return EncodeDateTime({time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
                         time.wMilliseconds});
}
