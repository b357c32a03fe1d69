#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/date_time.h"
#include "platform/runtime/stream.h"

/// Packs the attachments of a report into one tar stream in memory, and writes it as a
/// single-member gzip file whose member is named like the archive, with the extension ".tar".
/// Nothing is written until Finish: a writer dropped without it leaves no file.
class TTGZWriter {
 public:
  explicit TTGZWriter(std::string archive_file_name);

  /// Adds the bytes from the stream's position to its end as one entry; the stream is read to
  /// its end. Names longer than 100 characters are cut.
  void AddStream(TMemoryStream& stream, std::string_view entry_name, TDateTime modified);

  /// The gzip file that Finish writes: the entries so far and the end of the tar stream,
  /// compressed. Throws OZlibError.
  std::string ArchiveBytes() const;

#ifdef _WIN32
  /// Reads the whole file, even while another program writes it, and adds it under the name part
  /// of `archive_name`, or of `path` when that is empty, with the file's last-write time (UTC).
  /// Throws EInOutError when the file cannot be read; the entries added before stay.
  void AddFile(const std::string& path, std::string_view archive_name = {});

  /// Writes the archive file, over any file of that name. Throws EInOutError or OZlibError.
  void Finish() const;
#endif

 private:
  std::string archive_file_name_;
  std::string tar_;
};

#ifdef _WIN32
/// The file's last-write time as UTC, not converted to local time; 0 for a folder or a file that
/// is not there.
TDateTime GetFileTimeUtc(const std::string& path);
#endif
