#include "logger/line_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Blanks(std::size_t count) {
  return std::string(count, ' ');
}

TEST(ExpandLine, MessageStartsBehindTheTabColumn) {
  const std::string ten = "0123456789";
  const struct {
    std::string line;
    int margin, width;
    std::string expanded;
  } cases[] = {
      {ten + "\tab", 0, 45, ten + Blanks(35) + "ab"},
      {ten + "\tab", 0, 50, ten + Blanks(40) + "ab"},
      {"no tab", 0, 45, "no tab"},
      {"no tab", 5, 50, Blanks(5) + "no tab"},
      {std::string(45, 'r') + "\tm", 0, 45, std::string(44, 'r') + " m"},  // cut by one
      {std::string(44, 'r') + "\tm", 0, 45, std::string(44, 'r') + " m"},
      {ten + "\tab", 5, 50, Blanks(5) + ten + Blanks(35) + "ab"},  // message in column 51
      {std::string(60, 'r') + "\tm", 5, 50, Blanks(5) + std::string(49, 'r') + " m"},
      {"a\tb\tc", 0, 4, "a   b\tc"},  // a further TAB stays
      {"abc\tm", 0, 0, " m"},
      {"abc\tm", 0, -3, " m"},
      {"\t", 2, 1, "  "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpandLine(c.line, c.margin, c.width), c.expanded) << c.line;
  }
}

TEST(ExpandLine, HugeWidthIsCapped) {
  const std::string expanded = ExpandLine("r\tm", 0, 2'000'000'000);
  EXPECT_EQ(expanded.size(), static_cast<std::size_t>(kMaxTabColumn) + 1);
  EXPECT_EQ(expanded.back(), 'm');
}

}  // namespace
