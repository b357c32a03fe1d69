#pragma once

// The stored reports of a report log, and the log file's bytes.
//
// The file is the reports, oldest first, each followed by three CR LF pairs, with one more CR LF
// between two of them: a run of four CR LF pairs ends a report. There is no header. Only a text
// that holds a table ("-\r\n|": a dashed line followed by a line that begins with a bar) counts as
// a report; anything else between the separators is dropped on loading.

#include <string>
#include <string_view>
#include <vector>

class TLogEntries {
 public:
  /// Replaces the reports by those of a log file's bytes. Any bytes load: line breaks of every kind
  /// count as CR LF, and a file cut short still yields its last report.
  void Load(std::string_view bytes);

  /// The log file's bytes: what Load reads back as the same reports.
  std::string FileText() const;

  /// Appends a report, first dropping the oldest ones so that at most `reports_to_keep` (taken as 1
  /// when below) remain. The report is kept as the file will hold it: its line breaks made CR LF,
  /// without line breaks at either end, and with runs of more than two empty lines shortened to
  /// two.
  void AddEntry(std::string_view report, int reports_to_keep);

  /// Whether some report holds every field (number text such as "2.3") with exactly the value that
  /// goes with it. False for lists of different lengths.
  bool HasEntry(const std::vector<std::string>& fields,
                const std::vector<std::string>& values) const;

  /// A field's value in a report (0 = oldest), its lines trimmed and joined by CR LF, ":_" and "."
  /// as stored. Empty for a report or field that does not exist.
  std::string FieldValue(std::string_view field, int index) const;

  int EntryCount() const { return static_cast<int>(entries_.size()); }

  /// Every report followed by four CR LF pairs.
  std::string AllText() const;

  /// The reports, each followed by three CR LF pairs.
  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};
