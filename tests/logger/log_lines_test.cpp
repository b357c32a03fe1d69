#include "logger/log_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "logger/line_layout.h"

namespace {

constexpr int kWidth = 45;

TEST(LogLines, HoldsEachLineAsItCameAndShowsItLaidOut) {
  LogLines lines;
  const std::string lines_in[] = {"  Main.Start\tok", "plain", "", "|own\tpart\tpart", "raw\tkept"};
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(lines.Add(lines_in[i], kWidth));
  ASSERT_TRUE(lines.Add(lines_in[4], 0));  // before tabs are expanded

  std::string text;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines.Raw(i), lines_in[i]);
    EXPECT_EQ(lines.Shown(i), ExpandLine(lines_in[i], 0, kWidth));
    EXPECT_EQ(lines.LineStart(i), static_cast<int>(text.size()));
    EXPECT_EQ(lines.ShownLength(i), static_cast<int>(lines.Shown(i).size()));
    text += lines.Shown(i) + "\r\n";
  }
  EXPECT_EQ(lines.Shown(4), "raw\tkept");
  text += "raw\tkept\r\n";
  EXPECT_EQ(lines.Text(), text);
  EXPECT_EQ(lines.CharCount(), static_cast<int>(text.size()));
  EXPECT_EQ(lines.LongestLine(), static_cast<int>(lines.Shown(3).size()));
  EXPECT_EQ(lines.Text(3, 20), text.substr(3, 17));

  // A line break belongs to its line; the end of the text to the last line.
  const int second = lines.LineStart(1);
  for (const auto& [position, line] :
       {std::pair{0, 0}, {second - 2, 0}, {second - 1, 0}, {second, 1}, {lines.CharCount(), 4}}) {
    EXPECT_EQ(lines.LineOf(position), line) << position;
  }
}

TEST(LogLines, FindsFromAPositionIgnoringTheCaseOfLetters) {
  LogLines lines;
  lines.Add("xWORd", kWidth);
  lines.Add("yword", kWidth);
  const int second = lines.LineStart(1);
  EXPECT_EQ(lines.Find("word", 0), 1);
  EXPECT_EQ(lines.Find("word", 2), second + 1);
  EXPECT_EQ(lines.Find("word", second + 2), -1);
  EXPECT_EQ(lines.Find("", 0), -1);
  EXPECT_EQ(lines.Find("word", lines.CharCount()), -1);
  EXPECT_EQ(lines.Find("d\r", 0), -1);  // within one line only
}

TEST(LogLines, RefusesALineThatDoesNotFitWholeAndKeepsRoomForTheNotice) {
  LogLines lines;
  const std::string line(60, 'x');
  lines.SetLimit(LogLines::kNoticeRoom + 3 * 62);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(lines.Add(line, kWidth));
  EXPECT_FALSE(lines.Add("y", kWidth));
  EXPECT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines.CharCount(), 3 * 62);
  EXPECT_TRUE(lines.AddNotice(std::string(LogLines::kNoticeRoom - 2, 'n'), kWidth));
  EXPECT_FALSE(lines.AddNotice("n", kWidth));
  EXPECT_EQ(lines.CharCount(), lines.Limit());

  lines.Clear();
  EXPECT_EQ(lines.CharCount(), 0);
  EXPECT_EQ(lines.Text(), "");
  EXPECT_TRUE(lines.Add(line, kWidth));
  lines.SetLimit(0);
  EXPECT_EQ(lines.Limit(), LogLines::kDefaultLimit);
}

TEST(LogLines, LinesAcrossManyBlocksStayWhole) {
  LogLines lines;
  const int count = 40'000;  // some 2.5 million characters
  for (int i = 0; i < count; ++i) lines.Add(std::to_string(i) + '\t' + std::string(55, 'm'), 8);
  for (const int i : {0, 1, 16'000, count - 1}) {
    EXPECT_EQ(lines.Raw(i), std::to_string(i) + '\t' + std::string(55, 'm'));
  }
  EXPECT_EQ(lines.LineOf(lines.LineStart(count - 1) + 3), count - 1);
}

}  // namespace
