#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "exceptions/support/reportlog/log_entries.h"
#include "platform/runtime/handles.h"

/// The library's report log: a text file (".olf") of the most recent reports, oldest first (see
/// log_entries.h for its layout). It is read once, when it is opened, and rewritten by Save.
class TLogFile {
 public:
  /// Opens and loads the file when it exists, sharing it with every other user; when the file
  /// cannot be used where it is, its name in the user's "OstrelLog" folder is tried. An empty path
  /// makes a log that lives in memory only. Throws EInOutError when the file cannot be opened.
  TLogFile(std::string path, bool read_only);

  /// Closes the file without saving.
  ~TLogFile() = default;

  const std::string& Path() const { return path_; }

  /// Takes the reports of a log's text in place of those held: a single report, or a whole log
  /// as AllText gives it, each report apart.
  void LoadText(std::string_view text) { entries_.Load(text); }

  void AddEntry(std::string_view report, int reports_to_keep) {
    entries_.AddEntry(report, reports_to_keep);
  }
  bool HasEntry(const std::vector<std::string>& fields,
                const std::vector<std::string>& values) const {
    return entries_.HasEntry(fields, values);
  }
  std::string FieldValue(std::string_view field, int index) const {
    return entries_.FieldValue(field, index);
  }
  int EntryCount() const { return entries_.EntryCount(); }
  std::string AllText() const { return entries_.AllText(); }

  /// Rewrites the whole file, creating it (for this log's use alone) when it was not there.
  /// Does nothing for a log in memory. Throws EInOutError.
  void Save();

  /// Writes the XML export of every report to a file, created or overwritten. Throws EInOutError.
  void SaveAsXml(const std::string& file_name) const;

 private:
  std::string path_;
  UniqueHandle stream_;
  TLogEntries entries_;
};
