#include "exceptions/support/reportlog/log_file.h"

#include <gtest/gtest.h>

#include "exceptions/support/reportlog/report_xml.h"
#include "exceptions/support/reportlog/sample_report.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/files.h"
#include "platform/runtime/handles.h"

namespace {

const std::string kPath = R"(C:\reports.olf)";

UniqueHandle OpenShared(const std::string& path, DWORD access) {
  return UniqueHandle(CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
}

TEST(LogFile, SaveRewritesTheWholeFileWhileOthersReadIt) {
  DeleteFileA(kPath.c_str());
  {
    TLogFile log(kPath, false);
    EXPECT_EQ(log.EntryCount(), 0);
    for (const char* message : {"one", "two", "three"})
      log.AddEntry(sample::Report("5.1.4", message), 32);
    log.Save();
  }
  const std::string three = ReadFileBytes(kPath);
  EXPECT_TRUE(three.starts_with("OstrelLog 5.1.4\r\n"));

  TLogFile log(kPath, false);
  ASSERT_EQ(log.EntryCount(), 3);
  EXPECT_EQ(log.AllText(), three + "\r\n");
  const UniqueHandle reader = OpenShared(kPath, GENERIC_READ);
  ASSERT_TRUE(reader);
  log.AddEntry(sample::Report("5.1.4", "four"), 1);
  log.Save();
  const std::string one = ReadFileBytes(kPath);
  EXPECT_LT(one.size(), three.size() / 2);
  EXPECT_EQ(TLogFile(kPath, true).FieldValue("2.5", 0), "four");
}

TEST(LogFile, AReadOnlyLogLoadsAFileInUseButCannotSave) {
  DeleteFileA(kPath.c_str());
  {
    TLogFile first(kPath, false);
    first.AddEntry(sample::Report(), 32);
    first.Save();
  }
  const TLogFile writer(kPath, false);
  TLogFile reader(kPath, true);
  EXPECT_EQ(reader.EntryCount(), 1);
  EXPECT_THROW(reader.Save(), EInOutError);
  EXPECT_EQ(TLogFile(kPath, false).EntryCount(), 1);
}

TEST(LogFile, AnEmptyPathKeepsTheLogInMemoryAndTheXmlGoesToItsFile) {
  TLogFile log("", false);
  log.AddEntry(sample::Report(), 1);
  log.Save();
  EXPECT_EQ(log.EntryCount(), 1);
  const std::string xml_path = R"(C:\reports.xml)";
  log.SaveAsXml(xml_path);
  EXPECT_EQ(ReadFileBytes(xml_path),
            XmlFileText({log.AllText().substr(0, log.AllText().size() - 2)}));
  EXPECT_THROW(log.SaveAsXml(R"(C:\no\such\folder\reports.xml)"), EInOutError);
}

// A file that Save creates stays this log's alone until the log is closed.
TEST(LogFile, AFileThatCannotBeWrittenWhereItIsMovesToTheUsersFolder) {
  std::string path;
  {
    TLogFile log(R"(C:\no\such\folder\moved.olf)", false);
    path = log.Path();
    EXPECT_TRUE(path.ends_with(R"(\OstrelLog\support_reportlog_file_test\moved.olf)")) << path;
    log.AddEntry(sample::Report(), 32);
    log.Save();
    EXPECT_THROW(TLogFile(path, true), EInOutError);
  }
  EXPECT_EQ(TLogFile(path, true).EntryCount(), 1);
}

}  // namespace
