#include "exceptions/support/reportlog/report_item.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportItem, ColonsLineUpAndTheRuleIsAsWideAsTheSection) {
  TLogItem item(0);
  item.AddHeader("General");
  item.AddField("A", "1", true);
  item.AddField("Long name", "2", true);
  EXPECT_EQ(item.GetText(),
            "General:\r\n"
            "------------------\r\n"
            "  1.1 A        : 1\r\n"
            "  1.2 Long name: 2\r\n");
  EXPECT_EQ(item.GetText(), item.GetText());
}

TEST(ReportItem, HiddenFieldsKeepTheirNumbersAndEmptySectionsVanish) {
  TLogItem item(5);
  item.AddHeader("First");
  item.AddField("x", "1", true);
  item.AddField("hidden", "2", false);
  item.AddField("y", "3", true);
  item.AddHeader("All hidden");
  item.AddField("z", "4", false);
  item.AddHeader("Last");
  item.AddField("w", "5", true);
  item.AddHeader("Hidden at the end");
  item.AddField("v", "6", false);
  EXPECT_EQ(item.GetText(),
            "First:\r\n"
            "----------\r\n"
            "  6.1 x: 1\r\n"
            "  6.3 y: 3\r\n"
            "\r\n"
            "Last:\r\n"
            "----------\r\n"
            "  8.1 w: 5\r\n");

  TLogItem empty(0);
  EXPECT_EQ(empty.GetText(), "");
  empty.AddHeader("Nothing shown");
  empty.AddField("a", "b", false);
  EXPECT_EQ(empty.GetText(), "");
}

TEST(ReportItem, MultiLineValuesContinueUnderTheValueColumn) {
  TLogItem item(0);
  item.AddHeader("T");
  item.AddField("Short", "x: y\r\nz", true);
  item.AddField("Blank lines", "\r\nmiddle\r\n  \r\nend\r\n", true);
  // Bare line breaks of either kind, and runs of them, are line breaks like CR LF.
  item.AddField("Bare", "a\nb\rc\n\n\n\nd", true);
  EXPECT_EQ(item.GetText(),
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
            "                   d\r\n");
}

TEST(ReportItem, LineBreaksInTitlesAndNamesCannotBreakTheLayout) {
  TLogItem item(0);
  item.AddHeader("Two\r\n\r\n\r\n\r\nlines");
  item.AddField("Na\nme", "v", true);
  EXPECT_EQ(item.GetText(),
            "Two        lines:\r\n"
            "-----------------\r\n"
            "  1.1 Na me: v\r\n");
}

}  // namespace
