#include "exceptions/core/report/report_log.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "exceptions/core/report/report_events.h"
#include "exceptions/core/util/system_tests.h"

namespace {

std::vector<int> actions;
std::vector<int> errors;
bool veto = false;

void OnAction(int action, bool& proceed) {
  actions.push_back(action);
  if (veto && action == ReportAction::kBeforeLogWrite) proceed = false;
}
void OnError(int action, bool&) {
  errors.push_back(action);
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
    ActionNotifyProc = OnAction;
    ErrorNotifyProc = OnError;
    file_ = TempFolder() + "report_log_test.olf";
    DeleteFileA(file_.c_str());
  }
  void TearDown() override {
    ActionNotifyProc = nullptr;
    ErrorNotifyProc = nullptr;
  }
  int Stored() { return TLogFile(file_, true).EntryCount(); }

  std::string file_;
  ReportLog log_;
  ModuleSettings settings_;
};

TEST_F(LogWrite, KeepsTheNewestReportsAndCanSendTheWholeLog) {
  settings_.ReportsToKeep = 2;
  settings_.SendOptions = settings_.SendOptions.With(SendOption::SendWholeLog);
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
  EXPECT_FALSE(CheckDuplicateReport(log_, file_, settings_, Report("two").exception));
  EXPECT_EQ(actions, (std::vector<int>{2, 3, 2, 3, 2, 3}));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
