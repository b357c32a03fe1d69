#include "exceptions/core/report/report_copies.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "exceptions/support/reportlog/log_file.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/files.h"

namespace {

const std::string kReport =
    "OstrelLog 5.1.4\r\n\r\nException:\r\n----------\r\n  2.1 Date: d\r\n"
    "  2.2 Address: 00401000\r\n  2.3 Module: capture.exe\r\n  2.4 Type: EAccessViolation\r\n"
    "  2.5 Message: Copied & <sent>.\r\n\r\nCall Stack Information:\r\n---\r\n|a|\r\n---\r\n\r\n";

class ReportCopies : public testing::Test {
 protected:
  void SetUp() override {
    settings_.SendOptions = settings_.SendOptions.With(SendOption::AttachXmlLog);
    names_ = TemporaryReportFiles(settings_, "D:\\Logs\\report_copies_test.olf", true, false);
    for (const std::string* file : {&names_.report_copy, &names_.xml_copy})
      DeleteFileA(file->c_str());
  }

  ModuleSettings settings_;
  ReportFileNames names_;
};

TEST_F(ReportCopies, CopyReadsAsALogAndItsXmlHoldsTheReport) {
  ASSERT_FALSE(names_.report_copy.empty());
  WriteReportCopy(names_, kReport);
  EXPECT_EQ(ReadTextFile(names_.report_copy), kReport + "\r\n\r\n\r\n");
  // Ended already: nothing more is added.
  WriteReportCopy(names_, kReport + "\r\n\r\n\r\n");
  EXPECT_EQ(ReadTextFile(names_.report_copy), kReport + "\r\n\r\n\r\n");
  TLogFile copy(names_.report_copy, true);
  EXPECT_EQ(copy.EntryCount(), 1);
  EXPECT_EQ(copy.FieldValue("2.4", 0), "EAccessViolation");

  WriteXmlCopy(names_, "not this text");
  const std::string xml = ReadTextFile(names_.xml_copy);
  EXPECT_NE(xml.find("EAccessViolation"), std::string::npos) << xml;
  EXPECT_NE(xml.find("Copied &#038; &#060;sent&#062;."), std::string::npos) << xml;
  EXPECT_EQ(xml.find("not this text"), std::string::npos);
}

TEST_F(ReportCopies, WithoutACopyTheXmlHoldsTheTextToSend) {
  names_.report_copy.clear();  // the report goes in the mail body
  WriteReportCopy(names_, kReport);
  WriteXmlCopy(names_, kReport);
  EXPECT_NE(ReadTextFile(names_.xml_copy).find("EAccessViolation"), std::string::npos);

  ReportFileNames none;
  WriteXmlCopy(none, kReport);  // no name, no file, no failure
  SaveLastHtmlPage(none, "<p>");
  EXPECT_EQ(ReadTextFile(names_.xml_copy + ".missing"), "");
}

TEST_F(ReportCopies, WithoutACopyTheXmlOfTheWholeLogHoldsEveryReportApart) {
  names_.report_copy.clear();
  TLogFile log("", false);
  std::string older = kReport;
  older.replace(older.find("EAccessViolation"), 16, "EOlderFailure");
  log.AddEntry(older, 5);
  log.AddEntry(kReport, 5);
  WriteXmlCopy(names_, log.AllText());
  const std::string xml = ReadTextFile(names_.xml_copy);
  size_t logs = 0;
  for (size_t at = xml.find("<Log "); at != std::string::npos; at = xml.find("<Log ", at + 1))
    ++logs;
  EXPECT_EQ(logs, 2u) << xml;
  const size_t older_at = xml.find("EOlderFailure"), newer_at = xml.find("EAccessViolation");
  ASSERT_NE(newer_at, std::string::npos) << xml;
  EXPECT_LT(older_at, newer_at);
}

TEST_F(ReportCopies, ACopyThatCouldNotBeWrittenLeavesTheXmlToTheTextToSend) {
  ReportFileNames unwritable = names_;
  unwritable.report_copy = "Q:\\no such folder\\copy.olf";
  unwritable.last_html_page = "Q:\\no such folder\\LastHTMLPage.html";
  WriteReportCopy(unwritable, kReport);
  SaveLastHtmlPage(unwritable, "<html></html>");
  WriteXmlCopy(unwritable, kReport);
  EXPECT_NE(ReadTextFile(names_.xml_copy).find("EAccessViolation"), std::string::npos);

  unwritable.xml_copy = "Q:\\no such folder\\copy.xml";
  EXPECT_THROW(WriteXmlCopy(unwritable, kReport), EInOutError);
}

}  // namespace
