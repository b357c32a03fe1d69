#include "exceptions/core/util/text_routines.h"

#include <gtest/gtest.h>

#include "exceptions/core/util/date_text.h"
#include "exceptions/core/util/os_name.h"

namespace {

TEST(TextRoutines, SingleLineAndPadding) {
  EXPECT_EQ(SingleLineText("one\r\n\r\ntwo\tthree\x01"), "one two three ");
  EXPECT_EQ(SingleLineText(""), "");
  EXPECT_EQ(PadText("abc", 5), "abc  ");
  EXPECT_EQ(PadText("abcdef", 3), "abcdef");
  EXPECT_EQ(IfThenText(true, "a", "b") + IfThenText(false, "a"), "a");
}

TEST(TextRoutines, HtmlEscapeTakesTheAmpersandFirst) {
  EXPECT_EQ(HtmlEscape("&lt; \"a\" 'b' <c>"), "&amp;lt; &quot;a&quot; &#039;b&#039; &lt;c&gt;");
  EXPECT_EQ(HtmlEscape("a   b"), "a&nbsp;&nbsp; b");
  EXPECT_EQ(HtmlEscape("one\r\ntwo\n"), "one<br>\r\ntwo\n");
}

TEST(DateText, EnglishNamesAndAZoneWithMinutes) {
  const TDateTime time =
      EncodeDateTime({.year = 2008, .month = 3, .day = 5, .hour = 9, .minute = 4, .second = 3});
  EXPECT_EQ(DateText(time, 60), "Wed, 5 Mar 2008 09:04:03 +0100");
  const struct {
    int minutes;
    const char* zone;
  } kZones[] = {{0, "+0000"}, {-300, "-0500"}, {600, "+1000"}, {330, "+0530"}, {-210, "-0330"}};
  for (const auto& [minutes, zone] : kZones) EXPECT_EQ(ZoneText(minutes), zone) << minutes;
}

TEST(OsName, NamedSystemsAndVersionNumbersForLaterOnes) {
  using enum OsVersion::Platform;
  const struct {
    OsVersion version;
    const char* name;
  } kCases[] = {
      {{Windows9x, 4, 0, " B "}, "95 OSR 2"},
      {{Windows9x, 4, 0, ""}, "95"},
      {{Windows9x, 4, 10, "A"}, "98 SE"},
      {{Windows9x, 4, 10, ""}, "98"},
      {{Windows9x, 4, 90, ""}, "ME"},
      {{WindowsNt, 4, 0, ""}, "NT 4.0"},
      {{WindowsNt, 5, 1, ""}, "XP"},
      {{WindowsNt, 6, 0, ""}, "Vista"},
      {{WindowsNt, 6, 1, ""}, "6.1"},
      {{WindowsNt, 10, 0, ""}, "10.0"},
      {{Other, 1, 0, ""}, ""},
  };
  for (const auto& [version, name] : kCases) {
    EXPECT_EQ(OsNameText(version), std::string("Microsoft Windows ") + name);
  }
}

}  // namespace
