#include <gtest/gtest.h>

#include <string>

#include "exceptions/support/net/http_reply.h"
#include "exceptions/support/net/peer_text.h"
#include "exceptions/support/net/reply_code.h"

namespace {

using namespace std::string_literals;

TEST(HttpReply, CountsOnlyAStatusLineWithHeadersAfterIt) {
  const struct {
    const char* raw;
    bool from_server;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", true},
      {"HTTP/1.0 200\r\nServer: x\r\n\r\n", true},
      {"HTTP/1.0 200\r\n\r\n", false},  // what the system makes of no status line
      {"HTTP/1.0 200", false},
      {"HTTP/1.1 2OO Fine\r\nServer: x\r\n\r\n", false},
      {"HTTP/1.1 2000 OK\r\nServer: x\r\n\r\n", false},
      {"\x01garbage\r\nServer: x\r\n\r\n", false},
      {"", false},
  };
  for (const auto& test : cases) EXPECT_EQ(IsServerReply(test.raw), test.from_server) << test.raw;
}

TEST(ReplyEnd, EndsAtTheFirstLineThatDoesNotGoOn) {
  EXPECT_EQ(ReplyEnd("220 ready\r\n"), 11U);
  EXPECT_EQ(ReplyEnd("220-one\r\n220 three\r\nrest"), 20U);
  EXPECT_EQ(ReplyEnd("250\r\n"), 5U);
  EXPECT_EQ(ReplyEnd("garbage\n"), 8U);
  EXPECT_EQ(ReplyEnd("220-one\r\n"), std::string::npos);
  EXPECT_EQ(ReplyEnd("220 no line end"), std::string::npos);
  EXPECT_EQ(ReplyEnd(""), std::string::npos);
}

TEST(PeerText, EscapesControlBytesAndCutsTheRest) {
  EXPECT_EQ(ShownPeerText("mail\r\n\x07\x7F\\.example\t"), "mail\\r\\n\\x07\\x7F\\\\.example\\t");
  EXPECT_EQ(ShownPeerText("\xE9t\xE9"), "\xE9t\xE9");  // 8-bit text stays
  EXPECT_EQ(ShownPeerText(std::string(300, 'x'), 10), "xxxxxxxxxx...");
  EXPECT_EQ(ShownPeerLines("220 a\r\n\x1b[2J\r\n"), "220 a\r\n\\x1B[2J\r\n");
  EXPECT_EQ(ShownPeerLines("a\nb\r"), "a\\nb\\r");
  EXPECT_EQ(ShownPeerLines(std::string(8 << 20, '\0'), 40).size(), 40U + 5);
}

}  // namespace
