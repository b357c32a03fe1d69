#include "exceptions/core/report/report_log.h"

#include <exception>

#include "exceptions/core/report/report_events.h"
#include "exceptions/core/util/step_retries.h"

namespace {

constexpr char kLogStep[] = "Log";

void WriteOnce(ReportLog& log, const std::string& file_name, const ModuleSettings& settings,
               ReportTexts& texts) {
  log.Close();  // read afresh, so that a retry adds the report once
  TLogFile& file = log.Open(file_name);
  file.AddEntry(texts.report, settings.ReportsToKeepInUse());
  if (settings.SendOptions.Has(SendOption::SendWholeLog)) texts.to_send = file.AllText();
  file.Save();
}

}  // namespace

TLogFile& ReportLog::Open(const std::string& file_name) {
  if (!log_ || log_->Path() != file_name) {
    log_.reset();
    log_ = std::make_unique<TLogFile>(file_name, false);
  }
  return *log_;
}

bool CheckDuplicateReport(ReportLog& log, const std::string& file_name,
                          const ModuleSettings& settings, const ExceptionValues& exception) {
  if (!settings.ReportLogOptions.Has(ReportLogOption::SkipDuplicates)) return false;
  try {
    return log.Open(file_name).HasEntry(ExceptionValues::FieldNumbers(), exception.Values());
  } catch (const std::exception& error) {
    LogWarning(kLogStep, error.what());
    return false;
  }
}

void AppendReportToLog(ReportLog& log, const std::string& file_name, const ModuleSettings& settings,
                       ReportTexts& texts, bool duplicate) {
  if (!settings.WriteReportLog) return;
  bool proceed = true;
  NotifyAction(ReportAction::kBeforeLogWrite, proceed);
  // A handler's veto and a report that the log holds already skip the write: neither is a
  // failure, and the log is not touched.
  // A retry that saves takes back the warning of the try that failed; a warning of an earlier
  // step stays.
  if (proceed && !duplicate) {
    std::string failure;
    const auto attempt = [&] {
      try {
        WriteOnce(log, file_name, settings, texts);
        if (!failure.empty()) ClearWarning();
        return true;
      } catch (const std::exception& error) {
        failure = error.what();
        LogWarning(kLogStep, failure);
        return false;
      }
    };
    const auto ask_retry = [] {
      bool retry = false;
      NotifyError(ReportAction::kAfterLogWrite, retry);
      return retry;
    };
    if (RunStepWithRetries(attempt, ask_retry) == StepOutcome::RetriesSpent)
      LogWarning(kLogStep, failure + RetriesSpentText());
  }
  log.Close();
  NotifyAction(ReportAction::kAfterLogWrite, proceed);
}
