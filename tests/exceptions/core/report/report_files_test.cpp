#include "exceptions/core/report/report_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr char kTemp[] = "C:\\Temp\\";
constexpr char kLog[] = "D:\\Logs\\capture.olf";

TEST(ReportFileNames, EachFileAsTheOptionsAndTheHandlingSay) {
  struct Case {
    std::uint16_t send_options;
    bool in_mail_body, screenshot_attached, has_page;
    ReportFileNames want;
  };
  const std::string temp = kTemp;
  const Case cases[] = {
      {0x0000, false, true, true, {temp + "capture.olf", "", "", "", "", "", temp + kArchiveFile}},
      {0x0058,
       false,
       true,
       true,
       {temp + "capture.olf", temp + kScreenshotFile, temp + kScreenshotFile,
        temp + kLastHtmlPageFile, temp + kLastHtmlPageFile, temp + "capture.xml",
        temp + kArchiveFile}},
      // The user took the screenshot off, there is no web page, the report goes in the mail.
      {0x0058,
       true,
       false,
       false,
       {"", temp + kScreenshotFile, "", temp + kLastHtmlPageFile, "", temp + "capture.xml",
        temp + kArchiveFile}},
  };
  for (const Case& c : cases) {
    ModuleSettings settings;
    settings.SendOptions = SendOptionSet(c.send_options);
    settings.ReportInMailBody = c.in_mail_body;
    const ReportFileNames got =
        ReportFileNamesOf(settings, kTemp, kLog, c.screenshot_attached, c.has_page);
    SCOPED_TRACE(c.send_options);
    EXPECT_EQ(got.report_copy, c.want.report_copy);
    EXPECT_EQ(got.screenshot, c.want.screenshot);
    EXPECT_EQ(got.attached_screenshot, c.want.attached_screenshot);
    EXPECT_EQ(got.last_html_page, c.want.last_html_page);
    EXPECT_EQ(got.attached_html_page, c.want.attached_html_page);
    EXPECT_EQ(got.xml_copy, c.want.xml_copy);
    EXPECT_EQ(got.archive, c.want.archive);
  }
}

TEST(ReportFileNames, AttachmentsTravelWithoutFolderAndStampedWhenAsked) {
  ModuleSettings settings;
  const TDateTime time = EncodeDateTime({2024, 3, 9, 14, 5, 7, 0});
  EXPECT_EQ(AttachmentName("C:\\Temp\\Screenshot.png", settings, time), "Screenshot.png");
  settings.SendOptions = settings.SendOptions.With(SendOption::TimeStampAttachments);
  EXPECT_EQ(AttachmentName("C:\\Temp\\Screenshot.png", settings, time),
            "Screenshot_20240309140507.png");
  EXPECT_EQ(AttachmentName("C:\\Temp\\README", settings, time), "README_20240309140507");
}

TEST(ReportFileNames, ListsSplitTrimmedWithoutEmptyPieces) {
  using List = std::vector<std::string>;
  EXPECT_EQ(SplitList("  a.txt ; ;b.log;c d.ini ;", ";"), (List{"a.txt", "b.log", "c d.ini"}));
  EXPECT_EQ(SplitList("a,b;c", ",;"), (List{"a", "b", "c"}));
  EXPECT_EQ(SplitList("   ", ";"), List{});
  EXPECT_EQ(SplitList(";;", ";"), List{});

  ModuleSettings settings;
  settings.AttachmentList = " C:\\one.txt;;C:\\two.txt ";
  ReportFileNames names;
  names.report_copy = "T\\capture.olf";
  names.screenshot = "T\\Screenshot.png";  // not attached: the user took it off
  names.xml_copy = "T\\capture.xml";
  names.archive = "T\\CompressFiles.tgz";
  EXPECT_EQ(CollectAttachments(settings, names),
            (List{"C:\\one.txt", "C:\\two.txt", "T\\capture.olf", "T\\capture.xml"}));
}

class EBase : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EDerived : public EBase {
 public:
  using EBase::EBase;
};

TEST(ReportFilter, FirstEntryThatNamesTheClassOrABase) {
  const auto readable = [](const void*, size_t) { return true; };
  TStringList filter;
  filter.Assign({"EOther", "", " ebase ", "EDerived", "runtime_error"});
  EXPECT_EQ(FindFilterIndex(filter, &typeid(EDerived), readable), 2);
  EXPECT_EQ(FindFilterIndex(filter, &typeid(std::runtime_error), readable), 4);
  EXPECT_EQ(FindFilterIndex(filter, &typeid(std::logic_error), readable), -1);
  EXPECT_EQ(FindFilterIndex(filter, &typeid(int), readable), -1);
  EXPECT_EQ(FindFilterIndex(filter, nullptr, readable), -1);
}

}  // namespace
