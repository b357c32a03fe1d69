#include "shared/zr_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ZrText, FileNameParts) {
  const struct {
    const char* name;
    const char* extension;
    const char* name_only;
  } kCases[] = {
      {"c:\\x\\shot.jpeg", "JPEG", "shot"},
      {"c:\\x\\shot.old.jpg", "JPG", "shot.old"},
      {"c:\\a.dir\\file", "", "file"},
      {"x.", "", "x"},
      {"noext", "", "noext"},
      {"c:\\dir\\.hidden", "HIDDEN", ""},
      {"d:name.Bmp", "BMP", "name"},
      {"/unix/style.txt", "TXT", "style"},
  };
  for (const auto& expected : kCases) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(UpperFileExt(expected.name), expected.extension);
    EXPECT_EQ(FileNameOnly(expected.name), expected.name_only);
  }
}

TEST(ZrText, DebugLinePadsShortNamesOnly) {
  EXPECT_EQ(DebugLine("Unit.Routine", "msg"), "Unit.Routine_______________________ msg");
  EXPECT_EQ(DebugLine(std::string(35, 'r'), "m"), std::string(35, 'r') + " m");
  EXPECT_EQ(DebugLine(std::string(40, 'r'), ""), std::string(40, 'r') + " ");
}

TEST(ZrText, IntToShortStr) {
  EXPECT_EQ(IntToShortStr(0), "0");
  EXPECT_EQ(IntToShortStr(-2147483647 - 1), "-2147483648");
}

TEST(ZrText, MailToUrlKeepsItsFieldsApart) {
  EXPECT_EQ(MailToUrl("a@example.com", "P 1.0.0 12:30 ", "x&y=1%\r\nz#q"),
            "mailto:a@example.com?Subject=P 1.0.0 12:30 &body=x%26y=1%25%0D%0Az%23q");
  EXPECT_EQ(MailToUrl("a", "A&B", ""), "mailto:a?Subject=A%26B&body=");
}

TEST(ZrText, MailBodyIsCutBeforeItIsEscaped) {
  const std::string body = std::string(1899, 'b') + "\r\n" + std::string(1099, 'c');
  const std::string url = MailToUrl("a", "s", body);
  EXPECT_EQ(url, "mailto:a?Subject=s&body=" + std::string(1899, 'b') + "%0D");
}

}  // namespace
