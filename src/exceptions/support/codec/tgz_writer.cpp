#include "exceptions/support/codec/tgz_writer.h"

#include "exceptions/support/codec/gzip_file.h"
#include "exceptions/support/codec/tar_stream.h"
#include "platform/runtime/file_names.h"

namespace {

constexpr char kTarExtension[] = ".tar";

}  // namespace

TTGZWriter::TTGZWriter(std::string archive_file_name)
    : archive_file_name_(std::move(archive_file_name)) {}

void TTGZWriter::AddStream(TMemoryStream& stream, std::string_view entry_name, TDateTime modified) {
  const std::string data = stream.ReadBytes(stream.Remaining());
  AppendTarEntry(tar_, entry_name, data, modified);
}

std::string TTGZWriter::ArchiveBytes() const {
  std::string tar = tar_;
  AppendTarEnd(tar);
  return GzipBytes(tar, ChangeFileExt(ExtractFileName(archive_file_name_), kTarExtension));
}
