#include "exceptions/support/net/multipart.h"

#include <gtest/gtest.h>

#include <vector>

#include "exceptions/support/net/reply_code.h"
#include "exceptions/support/net/wininet_errors.h"

namespace {

using namespace std::string_literals;

const std::string kBoundary = "---------------------------0001BEEF2002";

TEST(Multipart, FieldsThenFilesThenTheClosingBoundary) {
  const std::vector<FormField> fields = {{"Subject", "Crash"}, {"Empty", ""}};
  const std::vector<FormFile> files = {{2, "Report.txt", "line\r\n\0bytes"s}};
  EXPECT_EQ(BuildMultipartBody(kBoundary, fields, files),
            "--" + kBoundary +
                "\r\nContent-Disposition: form-data; name=\"Subject\";\r\n\r\nCrash\r\n"
                "--" +
                kBoundary +
                "\r\nContent-Disposition: form-data; name=\"Empty\";\r\n\r\n\r\n"
                "--" +
                kBoundary +
                "\r\nContent-Disposition: form-data; name=\"ol_upload_file_2\"; "
                "filename=\"Report.txt\";\r\nContent-Type: application/octet-stream\r\n\r\n"
                "line\r\n\0bytes\r\n"s +
                "--" + kBoundary + "--\r\n");
  EXPECT_EQ(BuildMultipartBody(kBoundary, {}, {}), "--" + kBoundary + "--\r\n");
}

TEST(Multipart, NamesCannotCloseTheirQuotesOrStartALine) {
  EXPECT_EQ(QuotedFormName("a\"; filename=\"x\r\n\r\n--b"), "a%22; filename=%22x%0D%0A%0D%0A--b");
  const std::vector<FormField> fields = {{"x\"\r\nContent-Type: text/html", "v"}};
  const std::string body = BuildMultipartBody(kBoundary, fields, {});
  EXPECT_NE(body.find("name=\"x%22%0D%0AContent-Type: text/html\";\r\n"), std::string::npos);
}

TEST(Multipart, BoundaryIsDrawnAgainWhileTheContentHoldsIt) {
  std::vector<std::uint32_t> draws = {0x0001, 0xBEEF, 0x2002, 65535 + 0x0001, 0xBEEF, 0x2003};
  auto next = draws.begin();
  auto draw = [&] { return *next++; };
  const std::vector<FormFile> files = {{0, "a", "xx" + kBoundary + "yy"}};
  EXPECT_EQ(MakeBoundary(draw, {}, files), "---------------------------0001BEEF2003");
  EXPECT_EQ(next, draws.end());

  next = draws.begin();
  const std::vector<FormField> fields = {{kBoundary, ""}};
  EXPECT_EQ(MakeBoundary(draw, fields, {}), "---------------------------0001BEEF2003");
  next = draws.begin();
  EXPECT_EQ(MakeBoundary(draw, {}, {}), kBoundary);
}

TEST(ReplyCode, LeadingDigitsOnly) {
  const struct {
    const char* reply;
    std::optional<int> code;
  } cases[] = {
      {"220 ready\r\n", 220}, {"250-first\r\n250 last\r\n", 250}, {"354", 354},
      {"99999 x", 99999},     {"123456", std::nullopt},           {" 250", std::nullopt},
      {"", std::nullopt},     {"ok 250", std::nullopt},
  };
  for (const auto& test : cases) EXPECT_EQ(ReplyCode(test.reply), test.code) << test.reply;
}

TEST(WinINetErrors, TableTextsByCode) {
  EXPECT_EQ(WinINetErrorTableText(12045),
            "The function is unfamiliar with the Certificate Authority that generated the "
            "server's certificate.");
  EXPECT_EQ(WinINetErrorTableText(12171), "The function failed due to a security check.");
  EXPECT_EQ(WinINetErrorTableText(12001), "");
}

}  // namespace
