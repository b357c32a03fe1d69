#include "platform/runtime/text.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/runtime/date_time.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/stream.h"

namespace {

TEST(Text, OnlyAWholeNumberInRangeConverts) {
  EXPECT_EQ(TryStrToInt(" +45"), 45);
  EXPECT_EQ(TryStrToInt("-2147483648"), std::numeric_limits<int>::min());
  for (const char* text : {"", "-", "+-1", "4x", "4 ", "2147483648"}) {
    EXPECT_EQ(TryStrToInt(text), std::nullopt) << text;
  }
}

TEST(Text, CaseAndTrimmingLeaveBytesAbove127Alone) {
  EXPECT_EQ(Trim("\r\n \xE4z\xA0\t"), "\xE4z\xA0");
  EXPECT_EQ(UpperCase("\xE4z"), "\xE4Z");
  EXPECT_EQ(FindText("xABC abc", "abc", 2), 5U);
  EXPECT_EQ(FindText("abc", "abc", 9), std::string::npos);
}

TEST(FileNames, SplitAtTheLastSeparator) {
  const struct {
    const char *path, *dir, *name, *extension;
  } cases[] = {
      {R"(C:\a.b\shot.old.jpg)", R"(C:\a.b)", "shot.old.jpg", ".jpg"},
      {R"(C:\a.b\file)", R"(C:\a.b)", "file", ""},
      {R"(C:\x.)", R"(C:\)", "x.", "."},
      {"C:x", "C:", "x", ""},
      {"x.y", "", "x.y", ".y"},
  };
  for (const auto& expected : cases) {
    EXPECT_EQ(ExtractFileDir(expected.path), expected.dir);
    EXPECT_EQ(ExtractFileName(expected.path), expected.name);
    EXPECT_EQ(ExtractFileExt(expected.path), expected.extension);
  }
}

TEST(DateTime, FormatsMonthsAndMinutes) {
  const TDateTime time = EncodeDateTime({2008, 3, 5, 9, 4, 3});
  EXPECT_EQ(static_cast<int>(time), 39512);
  EXPECT_EQ(FormatDateTime("hh:mm ddd mmm dd, yyyy ", time), "09:04 Wed Mar 05, 2008 ");
  EXPECT_EQ(FormatDateTime("yyyymmddhhnnss", time), "20080305090403");
}

TEST(DateTime, DamagedValuesReadAsNoDate) {
  for (const double time : {-1e300, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", time), "1899-12-30");
  }
}

TEST(Stream, ReadingPastTheEndThrowsBeforeAllocating) {
  TMemoryStream stream("abc");
  EXPECT_THROW(stream.ReadBytes(std::numeric_limits<size_t>::max()), EStreamError);
  EXPECT_THROW(stream.ReadValue<int>(), EStreamError);
}

}  // namespace
