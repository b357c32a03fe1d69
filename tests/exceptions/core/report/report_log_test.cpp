#include "exceptions/core/report/report_log.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "exceptions/core/report/report_events.h"
#include "exceptions/core/util/step_retries.h"
#include "exceptions/core/util/system_tests.h"
#include "exceptions/support/common/environment.h"
#include "platform/runtime/files.h"

namespace {

std::vector<int> actions;
std::vector<int> errors;
bool veto = false;
bool always_retry = false;

void OnAction(int action, bool& proceed) {
  actions.push_back(action);
  if (veto && action == ReportAction::kBeforeLogWrite) proceed = false;
}
std::vector<std::string> warnings;  // the last warning, or none
std::string last_warning_message;
std::vector<std::string> warnings_at_error;
std::string
    blocker;  // a file where the log's folder belongs, until the error handler asks for a retry

void OnWarning(std::string_view context, std::string_view message) {
  warnings.assign(1, std::string(context));
  last_warning_message = message;
}
void OnClear() {
  warnings.clear();
}
void OnError(int action, bool& retry) {
  errors.push_back(action);
  warnings_at_error = warnings;
  if (always_retry) retry = true;
  if (!blocker.empty() && DeleteFileA(blocker.c_str()) &&
      CreateDirectoryA(blocker.c_str(), nullptr))
    retry = true;
}

ReportTexts Report(const std::string& message) {
  ReportTexts texts;
  texts.report =
      "OstrelLog 5.1.4\r\n\r\nException:\r\n-----\r\n  2.1 Date: d\r\n  2.2 Address: 00401000\r\n"
      "  2.3 Module: capture.exe\r\n  2.4 Type: EAbort\r\n  2.5 Message: " +
      message + "\r\n\r\nCall Stack Information:\r\n---\r\n|a|\r\n---\r\n\r\n";
  texts.to_send = texts.report;
  texts.exception = {"00401000", "capture.exe", "EAbort", message};
  return texts;
}

class LogWrite : public testing::Test {
 protected:
  void SetUp() override {
    actions.clear();
    errors.clear();
    veto = false;
    always_retry = false;
    blocker.clear();
    warnings.clear();
    warnings_at_error.clear();
    ActionNotifyProc = OnAction;
    ErrorNotifyProc = OnError;
    LogWarningProc = OnWarning;
    ClearWarningProc = OnClear;
    file_ = TempFolder() + "report_log_test.olf";
    DeleteFileA(file_.c_str());
  }
  void TearDown() override {
    ActionNotifyProc = nullptr;
    ErrorNotifyProc = nullptr;
    LogWarningProc = nullptr;
    ClearWarningProc = nullptr;
  }
  int Stored() { return TLogFile(file_, true).EntryCount(); }

  std::string file_;
  ReportLog log_;
  ModuleSettings settings_;
};

TEST_F(LogWrite, KeepsTheNewestReportsAndCanSendTheWholeLog) {
  settings_.ReportsToKeep = 2;
  settings_.SendOptions = settings_.SendOptions.With(SendOption::SendWholeLog);
  warnings.assign(1, "Earlier step");  // a write that succeeds leaves it
  for (const char* message : {"one", "two", "three"}) {
    ReportTexts texts = Report(message);
    AppendReportToLog(log_, file_, settings_, texts, false);
    EXPECT_NE(texts.to_send.find(message), std::string::npos);
  }
  TLogFile stored(file_, true);
  ASSERT_EQ(stored.EntryCount(), 2);
  EXPECT_EQ(stored.FieldValue("2.5", 0), "two");
  EXPECT_EQ(stored.FieldValue("2.5", 1), "three");
  EXPECT_EQ(actions, (std::vector<int>{2, 3, 2, 3, 2, 3}));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(warnings, std::vector<std::string>{"Earlier step"});
}

TEST_F(LogWrite, VetoAndDuplicateLeaveTheFileAloneWithoutAnError) {
  ReportTexts texts = Report("one");
  veto = true;
  AppendReportToLog(log_, file_, settings_, texts, false);
  EXPECT_EQ(GetFileAttributesA(file_.c_str()), INVALID_FILE_ATTRIBUTES);
  veto = false;
  AppendReportToLog(log_, file_, settings_, texts, false);
  settings_.ReportLogOptions = settings_.ReportLogOptions.With(ReportLogOption::SkipDuplicates);
  const bool duplicate = CheckDuplicateReport(log_, file_, settings_, texts.exception);
  EXPECT_TRUE(duplicate);
  AppendReportToLog(log_, file_, settings_, texts, duplicate);
  EXPECT_EQ(Stored(), 1);
  // Not even opened: a log that cannot be read is no failure of a duplicate.
  AppendReportToLog(log_, TempFolder(), settings_, texts, true);
  EXPECT_FALSE(CheckDuplicateReport(log_, file_, settings_, Report("two").exception));
  EXPECT_EQ(actions, (std::vector<int>{2, 3, 2, 3, 2, 3, 2, 3}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(LogWrite, ARetryAfterAFailedWriteStoresTheReportOnce) {
  blocker = TempFolder() + "report_log_blocker";
  const std::string file = blocker + "\\reports.olf";
  // The log's own place and the one it falls back to are both taken.
  const std::string fallback = UserProfileFolder() + "\\OstrelLog";
  const std::string fallback_program = fallback + "\\core_report_windows_test";
  const std::string fallback_log = fallback_program + "\\reports.olf";
  WriteFileBytes(blocker, "not a folder");
  CreateDirectoryA(fallback.c_str(), nullptr);
  CreateDirectoryA(fallback_program.c_str(), nullptr);
  ASSERT_TRUE(CreateDirectoryA(fallback_log.c_str(), nullptr));

  ReportTexts texts = Report("one");
  AppendReportToLog(log_, file, settings_, texts, false);
  EXPECT_EQ(errors, std::vector<int>{3});
  EXPECT_EQ(actions, (std::vector<int>{2, 3}));
  // The failed try had added the report to the log it read; the retry reads the log afresh.
  EXPECT_EQ(TLogFile(file, true).EntryCount(), 1);
  // The failure was the warning when the handler was asked; the retry that saved cleared it.
  EXPECT_EQ(warnings_at_error, std::vector<std::string>{"Log"});
  EXPECT_TRUE(warnings.empty());

  DeleteFileA(file.c_str());
  RemoveDirectoryA(blocker.c_str());
  RemoveDirectoryA(fallback_log.c_str());
}

TEST_F(LogWrite, AHandlerThatAlwaysRetriesGetsABoundedNumberOfTries) {
  always_retry = true;
  ReportTexts texts = Report("one");
  // Folders where the log file and the file it falls back to belong: every write fails.
  const std::string folder = TempFolder() + "report_log_is_a_folder.olf";
  const std::string fallback = UserProfileFolder() + "\\OstrelLog";
  const std::string fallback_program = fallback + "\\core_report_windows_test";
  const std::string fallback_log = fallback_program + "\\report_log_is_a_folder.olf";
  for (const std::string& made : {folder, fallback, fallback_program, fallback_log})
    CreateDirectoryA(made.c_str(), nullptr);
  AppendReportToLog(log_, folder, settings_, texts, false);
  EXPECT_EQ(errors, std::vector<int>(1 + kMaxStepRetries, ReportAction::kAfterLogWrite));
  EXPECT_EQ(actions, (std::vector<int>{2, 3}));
  EXPECT_EQ(warnings, std::vector<std::string>{"Log"});
  EXPECT_TRUE(last_warning_message.ends_with(" Given up after 3 retries.")) << last_warning_message;
  RemoveDirectoryA(folder.c_str());
  RemoveDirectoryA(fallback_log.c_str());
}

}  // namespace
