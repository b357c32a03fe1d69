#include "exceptions/core/delivery/mailto_command.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MailtoEscape, KeepsOnlyWhatCannotBreakACommandLine) {
  EXPECT_EQ(MailtoEscape("Az09-"), "Az09-");
  EXPECT_EQ(MailtoEscape("a b\"c\r\n%&?"), "a%20b%22c%0D%0A%25%26%3F");
  EXPECT_EQ(MailtoEscape("\xE4\x80"), "\xE4\x80");
  EXPECT_EQ(MailtoRecipientsEscape("a.b+c_d@x.test,e@y.test"), "a.b+c_d@x.test,e@y.test");
  EXPECT_EQ(MailtoRecipientsEscape("a@x.test\" /evil \"b"), "a@x.test%22%20%2Fevil%20%22b");
}

TEST(MailtoCommandLine, PutsTheAddressInEveryPlaceholder) {
  EXPECT_EQ(MailtoCommandLine("\"C:\\mail.exe\" \"%1\"", "a@x.test", "Crash now", "1\r\n2"),
            "\"C:\\mail.exe\" \"mailto:a@x.test?Subject=Crash%20now&Body=1%0D%0A2\"");
  EXPECT_EQ(MailtoCommandLine("m %1 %1", "a@x.test", "s", "b"),
            "m mailto:a@x.test?Subject=s&Body=b mailto:a@x.test?Subject=s&Body=b");
  EXPECT_EQ(MailtoCommandLine("m.exe", "a@x.test", "s", "b"), "m.exe");
}

TEST(MailtoCommandLine, CutsTheBodyThenTheSubjectNeverInsideAnEscape) {
  const std::string prefix = "m %1";
  const std::string head = "m mailto:a@x.test?Subject=";
  // Room for the head, "ab", "&Body=" and four more characters.
  const size_t limit = head.size() + 2 + 6 + 4;
  EXPECT_EQ(MailtoCommandLine(prefix, "a@x.test", "ab", "xyz  "), head + "ab&Body=xyz%20%20");
  EXPECT_EQ(MailtoCommandLine(prefix, "a@x.test", "ab", "xyz  ", limit), head + "ab&Body=xyz");
  EXPECT_EQ(MailtoCommandLine(prefix, "a@x.test", "ab", "xy z", limit), head + "ab&Body=xy");
  EXPECT_EQ(MailtoCommandLine(prefix, "a@x.test", "a b", "body", head.size() + 2 + 6),
            head + "a&Body=b");
  EXPECT_EQ(MailtoCommandLine(prefix, "a@x.test", "ab", "body", head.size() + 5), std::nullopt);
  for (size_t cut = head.size() + 6; cut < head.size() + 20; ++cut) {
    const auto line = MailtoCommandLine(prefix, "a@x.test", "% %", "% % %", cut);
    ASSERT_TRUE(line) << cut;
    const std::string& text = *line;  // NOLINT(bugprone-unchecked-optional-access): asserted above
    EXPECT_LE(text.size(), cut);
    const size_t percent = text.rfind('%');
    if (percent != std::string::npos) {
      EXPECT_LE(percent + 3, text.size()) << text;
    }
  }
  const std::string long_body(40000, 'x');
  const auto capped = MailtoCommandLine(prefix, "a@x.test", "s", long_body);
  ASSERT_TRUE(capped);
  EXPECT_EQ(capped.value_or("").size(), kMailtoCommandLimit);
}

}  // namespace
