#pragma once

// The report log of a handling: the duplicate test and the write of the report, with their
// events.

#include <memory>
#include <string>

#include "exceptions/core/report/report_assembly.h"
#include "exceptions/support/reportlog/log_file.h"

/// The log that a handling has open, and the file it was opened for.
class ReportLog {
 public:
  /// The log of that file, opened afresh when another or none is open. Throws EInOutError.
  TLogFile& Open(const std::string& file_name);
  void Close() { log_.reset(); }

 private:
  std::unique_ptr<TLogFile> log_;
};

/// Whether the log already holds a report of this exception, when the options skip duplicates.
/// A log that cannot be read holds none.
bool CheckDuplicateReport(ReportLog& log, const std::string& file_name,
                          const ModuleSettings& settings, const ExceptionValues& exception);

/// Adds the report to the log and saves it, unless it is a duplicate, between the events before
/// and after the write. A handler that clears the flag before the write skips it, which is no
/// failure. A failed write becomes a warning and is offered for a retry, which reads the log
/// afresh and so adds the report once, and takes the warning back when it saves. With the whole
/// log to send, the text to send becomes it.
void AppendReportToLog(ReportLog& log, const std::string& file_name, const ModuleSettings& settings,
                       ReportTexts& texts, bool duplicate);
