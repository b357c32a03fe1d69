#include <gtest/gtest.h>

#include <string>

#include "exceptions/core/web/framework_page.h"
#include "exceptions/core/web/framework_version.h"
#include "exceptions/support/codec/gzip_file.h"

namespace {

TEST(FrameworkVersion, ComparedByNumbers) {
  const struct {
    const char* left;
    const char* right;
    int order;
  } cases[] = {
      {"7.2.4", "7.2.32", -1},  {"7.10.0", "7.2.32", 1},
      {"7.2.32", "7.2.32", 0},  {"7.2", "7.2.0", 0},
      {"5.0.0", "7.2.32", -1},  {"10", "9.9.9", 1},
      {"7.2.32b", "7.2.32", 0}, {"", "0", 0},
      {"x.1", "0.1", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareVersionTexts(c.left, c.right), c.order) << c.left << " " << c.right;
    EXPECT_EQ(CompareVersionTexts(c.right, c.left), -c.order) << c.left << " " << c.right;
  }
  EXPECT_TRUE(ExceptionEventHasHandled("7.2.32"));
  EXPECT_TRUE(ExceptionEventHasHandled("14.0.1"));
  EXPECT_FALSE(ExceptionEventHasHandled("7.2.4"));
  EXPECT_FALSE(ExceptionEventHasHandled(kAssumedFrameworkVersion));
}

constexpr char kOwnId[] = "<!-- OstrelLog ID: 12345678 -->";

TEST(FrameworkPage, HtmlIsKeptPlainOrUnpacked) {
  auto plain = ReadFrameworkPage("TEXT/HTML", "<p>page</p>", kOwnId);
  ASSERT_TRUE(plain);
  const FrameworkPage& plain_page =
      *plain;  // NOLINT(bugprone-unchecked-optional-access): asserted above
  EXPECT_FALSE(plain_page.compressed);
  EXPECT_EQ(plain_page.html, "<p>page</p>");

  auto packed = ReadFrameworkPage("text/html", GzipBytes("<p>packed</p>", "page"), kOwnId);
  ASSERT_TRUE(packed);
  const FrameworkPage& packed_page =
      *packed;  // NOLINT(bugprone-unchecked-optional-access): asserted above
  EXPECT_TRUE(packed_page.compressed);
  EXPECT_EQ(packed_page.html, "<p>packed</p>");
}

TEST(FrameworkPage, OtherContentAndOwnPagesAreNotKept) {
  EXPECT_FALSE(ReadFrameworkPage("image/png", "<p>x</p>", kOwnId));
  EXPECT_FALSE(ReadFrameworkPage("text/html", std::string("a") + kOwnId, kOwnId));
  EXPECT_FALSE(ReadFrameworkPage("text/html", GzipBytes(std::string("a") + kOwnId, "p"), kOwnId));
  EXPECT_TRUE(ReadFrameworkPage("text/html", "<p>x</p>", ""));
}

TEST(FrameworkPage, DamagedGzipIsNotKept) {
  std::string packed = GzipBytes(std::string(5000, 'x'), "page");
  const std::string cases[] = {
      "\x1F\x8B",
      packed.substr(0, packed.size() / 2),
      std::string(packed).replace(20, 8, "garbage!"),
  };
  for (const std::string& damaged : cases) {
    auto page = ReadFrameworkPage("text/html", damaged, kOwnId);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->compressed);
    EXPECT_FALSE(page->html);
  }
}

}  // namespace
