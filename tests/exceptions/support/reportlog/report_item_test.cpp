#include "exceptions/support/reportlog/report_item.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

/// One call on the builder: a title, or a field that is shown or hidden.
struct Step {
  bool title;
  std::string_view name;
  std::string_view value = {};
  bool shown = true;
};

Step Title(std::string_view title) {
  return {true, title};
}
Step Field(std::string_view name, std::string_view value) {
  return {false, name, value};
}
Step Hidden(std::string_view name, std::string_view value) {
  return {false, name, value, false};
}

const struct {
  const char* what;
  int first_section;
  std::vector<Step> steps;
  std::string_view text;
} kCases[] = {
    {"colons line up and the rule is as wide as the section",
     0,
     {Title("General"), Field("A", "1"), Field("Long name", "2")},
     "General:\r\n"
     "------------------\r\n"
     "  1.1 A        : 1\r\n"
     "  1.2 Long name: 2\r\n"},
    {"hidden fields keep their numbers and sections without shown fields vanish",
     5,
     {Title("First"), Field("x", "1"), Hidden("hidden", "2"), Field("y", "3"), Title("All hidden"),
      Hidden("z", "4"), Title("Last"), Field("w", "5"), Title("Hidden at the end"),
      Hidden("v", "6")},
     "First:\r\n"
     "----------\r\n"
     "  6.1 x: 1\r\n"
     "  6.3 y: 3\r\n"
     "\r\n"
     "Last:\r\n"
     "----------\r\n"
     "  8.1 w: 5\r\n"},
    {"no title yet", 0, {}, ""},
    {"nothing shown", 0, {Title("Nothing shown"), Hidden("a", "b")}, ""},
    // Bare line breaks of either kind, and runs of them, are line breaks like CR LF.
    {"multi-line values continue under the value column",
     0,
     {Title("T"), Field("Short", "x: y\r\nz"), Field("Blank lines", "\r\nmiddle\r\n  \r\nend\r\n"),
      Field("Bare", "a\nb\rc\n\n\n\nd")},
     "T:\r\n"
     "-------------------------\r\n"
     "  1.1 Short      : x:_y\r\n"
     "                   z\r\n"
     "  1.2 Blank lines: .\r\n"
     "                   middle\r\n"
     "                   .\r\n"
     "                   end\r\n"
     "  1.3 Bare       : a\r\n"
     "                   b\r\n"
     "                   c\r\n"
     "                   .\r\n"
     "                   .\r\n"
     "                   .\r\n"
     "                   d\r\n"},
    {"line breaks in titles and names cannot break the layout",
     0,
     {Title("Two\r\n\r\n\r\n\r\nlines"), Field("Na\nme", "v")},
     "Two        lines:\r\n"
     "-----------------\r\n"
     "  1.1 Na me: v\r\n"},
};

TEST(ReportItem, LaysOutSectionsOfNumberedFields) {
  for (const auto& c : kCases) {
    TLogItem item(c.first_section);
    for (const Step& step : c.steps) {
      if (step.title) {
        item.AddHeader(step.name);
      } else {
        item.AddField(step.name, step.value, step.shown);
      }
    }
    EXPECT_EQ(item.GetText(), c.text) << c.what;
    EXPECT_EQ(item.GetText(), c.text) << c.what << ", asked again";
  }
}

TEST(ReportItem, GoesOnAfterItsTextAndStartsAgainWhenReset) {
  TLogItem item(0);
  item.AddHeader("A");
  item.AddField("x", "1", true);
  ASSERT_EQ(item.GetText(), "A:\r\n----------\r\n  1.1 x: 1\r\n");
  item.AddHeader("B");
  item.AddField("y", "2", true);
  EXPECT_EQ(item.GetText(),
            "A:\r\n----------\r\n  1.1 x: 1\r\n\r\nB:\r\n----------\r\n  2.1 y: 2\r\n");
  item.Reset();
  EXPECT_EQ(item.GetText(), "");
  item.AddHeader("C");
  item.AddField("z", "3", true);
  EXPECT_EQ(item.GetText(), "C:\r\n----------\r\n  1.1 z: 3\r\n");
}

}  // namespace
