#include "exceptions/support/common/text_helpers.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

TEST(TextHelpers, FindInTextCountsFromOneAndKeepsCase) {
  const struct {
    const char *part, *text;
    size_t from, expected;
  } cases[] = {
      {"ab", "xabab", 1, 2}, {"ab", "xabab", 3, 4}, {"ab", "xabab", 5, 0}, {"AB", "xabab", 1, 0},
      {"", "xabab", 1, 0},   {"ab", "xabab", 0, 0}, {"b", "xabab", 5, 5},  {"x", "", 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindInText(c.part, c.text, c.from), c.expected) << c.part << " in " << c.text;
  }
}

TEST(TextHelpers, ReplaceAllScansWithoutOverlapUpToTheFirstNul) {
  EXPECT_EQ(ReplaceAll("aaaa", "aa", "b"), "bb");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "aaa"), "aaaa");
  EXPECT_EQ(ReplaceAll("x\r\ny\r\n", "\r\n", "<br>\r\n"), "x<br>\r\ny<br>\r\n");
  EXPECT_EQ(ReplaceAll("Aa", "a", ""), "A");
  EXPECT_EQ(ReplaceAll("ab\0ab"s, "b", "cc"), "acc");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(TextHelpers, SplitKeepsEmptyInnerItemsButNoEmptyTail) {
  using Items = std::vector<std::string>;
  EXPECT_EQ(SplitByCharSet(",", ",a,,b ,"), (Items{"a", "", "b"}));
  EXPECT_EQ(SplitByCharSet(";,", ";; x@y ; z@w,q "), (Items{"x@y", "z@w", "q"}));
  EXPECT_EQ(SplitByCharSet(",", ",,,"), Items{});
  EXPECT_EQ(SplitByCharSet(",", "a, ,"), (Items{"a", ""}));
}

TEST(TextHelpers, SplitLinesBreaksOnlyAtCrLf) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(SplitLines("a\r\n\r\nb"), (Lines{"a", "", "b"}));
  EXPECT_EQ(SplitLines("a\nb\rc\r\n"), (Lines{"a\nb\rc", ""}));
  EXPECT_EQ(SplitLines(""), Lines{""});
}

}  // namespace
