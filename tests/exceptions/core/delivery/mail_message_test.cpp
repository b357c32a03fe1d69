#include "exceptions/core/delivery/mail_message.h"

#include <gtest/gtest.h>

#include <string>

#include "exceptions/core/delivery/smtp_dialogue.h"
#include "exceptions/support/codec/base64.h"
#include "exceptions/support/common/text_helpers.h"

namespace {

MailHeaders Headers() {
  return {"Wed, 5 Mar 2008 09:04:03 +0100", "app@example.com", "dev@example.com", "Crash",
          "123@reports.example.com"};
}

TEST(Base64Lines, BreaksAfterEveryEightyCharactersOnly) {
  EXPECT_EQ(Base64Lines(""), "");
  EXPECT_EQ(Base64Lines("abc"), "YWJj");
  // 60 bytes are exactly 80 characters: one line, ended by CR LF.
  const std::string sixty(60, 'x');
  const std::string one = Base64Lines(sixty);
  ASSERT_EQ(one.size(), 82u);
  EXPECT_TRUE(one.ends_with("\r\n"));
  // 61 bytes: a full line and a partial one without CR LF.
  const std::string two = Base64Lines(sixty + "y");
  EXPECT_EQ(two.find("\r\n"), 80u);
  EXPECT_FALSE(two.ends_with("\r\n"));
  EXPECT_EQ(two.size(), 82u + 4);
}

TEST(DotStuff, DoublesAFullStopAtTheStartOfEveryLine) {
  EXPECT_EQ(DotStuff(".\r\n"), "..\r\n");
  EXPECT_EQ(DotStuff("a\r\n.\r\nb.c\r\n..d"), "a\r\n..\r\nb.c\r\n...d");
  EXPECT_EQ(DotStuff("no dots."), "no dots.");
}

TEST(WithCrLf, EndsEveryLineWithCrLf) {
  EXPECT_EQ(WithCrLf("a\nb\rc\r\nd\n\r"), "a\r\nb\r\nc\r\nd\r\n\r\n");
  EXPECT_EQ(WithCrLf("\n.\n"), "\r\n.\r\n");
}

TEST(QuotedPrintable, KeepsLinesShortAndEncodesWhatIsNotPlain) {
  EXPECT_EQ(QuotedPrintable("a=b \xC3\xA9\r\ntrailing \r\ntab\t"),
            "a=3Db =C3=A9\r\ntrailing=20\r\ntab=09");
  const std::string encoded =
      QuotedPrintable(std::string(200, 'x') + "\r\n" + std::string(75, '='));
  for (const std::string& line : SplitLines(encoded)) EXPECT_LE(line.size(), 76U) << line;
  EXPECT_EQ(encoded.substr(0, 77), std::string(75, 'x') + "=\r");
}

TEST(HeaderText, EncodesEightBitAndOverlongValuesAsFoldedWords) {
  EXPECT_EQ(HeaderText("Crash"), "Crash");
  EXPECT_EQ(HeaderText("Stra\xC3\x9F"
                       "e"),
            "=?utf-8?B?U3RyYcOfZQ==?=");
  // 39 bytes a word, and a character is never split between two.
  const std::string folded = HeaderText(std::string(38, 'a') + "\xC3\xA9" + std::string(950, 'b'));
  const std::vector<std::string> lines = SplitLines(folded);
  ASSERT_GT(lines.size(), 20U);
  EXPECT_EQ(lines[0], "=?utf-8?B?" + BufferToBase64(std::string(38, 'a').data(), 38) + "?=");
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with(" =?utf-8?B?"));
}

TEST(AttachmentContentType, PngInAnyCaseIsAnImage) {
  EXPECT_EQ(AttachmentContentType("Screenshot.png"), "image/png");
  EXPECT_EQ(AttachmentContentType("shot.PnG"), "image/png");
  EXPECT_EQ(AttachmentContentType("capture.olf"), "application/octet-stream");
  EXPECT_EQ(AttachmentContentType("png"), "application/octet-stream");
}

TEST(ComposeMailMessage, LaysOutHeadersBodyAndParts) {
  const std::string text = ComposeMailMessage(Headers(), "Body line\r\n.\r\nlast",
                                              {{"Screenshot.png", "PNG"}, {"a.olf", "log"}});
  const std::string expected =
      "Date: Wed, 5 Mar 2008 09:04:03 +0100\r\n"
      "From: <app@example.com>\r\n"
      "Subject: Crash\r\n"
      "To: <dev@example.com>\r\n"
      "Content-Type: multipart/mixed; boundary=\"=_xcjvnxkbhvfkxzhfdbvzldjhfv\";\r\n"
      "MIME-Version: 1.0\r\n"
      "Message-ID: <123@reports.example.com>\r\n"
      "\r\n"
      "This is a multi-part message in MIME format\r\n"
      "\r\n"
      "--=_xcjvnxkbhvfkxzhfdbvzldjhfv\r\n"
      "Content-Type: text/plain\r\n"
      "Content-Transfer-Encoding: 7bit\r\n"
      "\r\n"
      "Body line\r\n..\r\nlast\r\n"
      "\r\n--=_xcjvnxkbhvfkxzhfdbvzldjhfv\r\n"
      "Content-Type: image/png;\r\n"
      "        name=\"Screenshot.png\"\r\n"
      "Content-Transfer-Encoding: base64\r\n"
      "Content-Disposition: attachment;\r\n"
      "        filename=\"Screenshot.png\"\r\n"
      "\r\n"
      "UE5H\r\n"
      "\r\n--=_xcjvnxkbhvfkxzhfdbvzldjhfv\r\n"
      "Content-Type: application/octet-stream;\r\n"
      "        name=\"a.olf\"\r\n"
      "Content-Transfer-Encoding: base64\r\n"
      "Content-Disposition: attachment;\r\n"
      "        filename=\"a.olf\"\r\n"
      "\r\n"
      "bG9n\r\n"
      "--=_xcjvnxkbhvfkxzhfdbvzldjhfv--\r\n";
  EXPECT_EQ(text, expected);
}

TEST(ComposeMailMessage, DeclaresEightBitOrOverlongTextAsQuotedPrintable) {
  const std::string eight_bit =
      "Gr\xC3\xBC\xC3\x9F"
      "e";
  for (const std::string& body : {eight_bit, std::string(1000, 'y')}) {
    const std::string text = ComposeMailMessage(Headers(), body, {});
    EXPECT_NE(text.find("Content-Type: text/plain; charset=utf-8\r\n"
                        "Content-Transfer-Encoding: quoted-printable\r\n\r\n"),
              std::string::npos);
  }
  // Bare line feeds become CR LF before the full stops are doubled.
  const std::string text = ComposeMailMessage(Headers(), "a\n.\nb", {});
  EXPECT_NE(text.find("\r\n\r\na\r\n..\r\nb\r\n"), std::string::npos);
}

TEST(ComposeMailMessage, NoValueAddsAHeaderOrAPart) {
  MailHeaders headers = Headers();
  headers.sender = "app@example.com>\r\nBcc: <x@evil.test";
  headers.recipient = "dev@example.com\nX-Injected: 1";
  headers.subject = "Crash\r\n\r\nbody from the subject";
  const std::string text =
      ComposeMailMessage(headers, "", {{"a\"b\r\nContent-Type: text/html\\.olf", "x"}});
  EXPECT_NE(text.find("From: <app@example.com> Bcc: <x@evil.test>\r\n"), std::string::npos);
  EXPECT_NE(text.find("To: <dev@example.com X-Injected: 1>\r\n"), std::string::npos);
  EXPECT_NE(text.find("Subject: Crash body from the subject\r\n"), std::string::npos);
  EXPECT_NE(text.find("name=\"a\\\"b Content-Type: text/html\\\\.olf\"\r\n"), std::string::npos);
  EXPECT_EQ(text.find("\r\nBcc:"), std::string::npos);
  EXPECT_EQ(text.find("\nX-Injected"), std::string::npos);
  EXPECT_EQ(text.find("\r\nContent-Type: text/html"), std::string::npos);
}

TEST(SmtpCommands, LogsInOnlyWithALoginOrPassword) {
  const auto lines = [](const std::vector<SmtpCommand>& commands) {
    std::vector<std::string> result;
    for (const auto& command : commands) result.push_back(command.line);
    return result;
  };
  const auto plain = SmtpCommands("pc", "a@x.test", "b@y.test", {});
  EXPECT_EQ(lines(plain), (std::vector<std::string>{"HELO pc", "RSET", "MAIL FROM:<a@x.test>",
                                                    "RCPT TO:<b@y.test>", "DATA"}));
  EXPECT_EQ(plain[3].codes, (std::vector<std::uint16_t>{250, 251}));
  EXPECT_EQ(plain[3].phase, SmtpPhase::Envelope);

  for (const SmtpAccount& account : {SmtpAccount{"user", ""}, SmtpAccount{"", "secret"}}) {
    const auto login = SmtpCommands("pc", "a@x.test", "b@y.test", account);
    ASSERT_EQ(login.size(), 8u);
    EXPECT_EQ(login[0].line, "EHLO pc");
    EXPECT_EQ(login[2].line, "AUTH LOGIN");
    EXPECT_TRUE(login[3].secret && login[4].secret);
    EXPECT_EQ(login[4].codes, (std::vector<std::uint16_t>{235}));
    EXPECT_EQ(login[5].line, "MAIL FROM:<a@x.test>");
  }
  const auto forged = SmtpCommands("pc", "a@x.test", "b@y.test>\r\nRCPT TO:<c@z.test", {});
  EXPECT_EQ(forged[3].line, "RCPT TO:<b@y.test> RCPT TO:<c@z.test>");
}

}  // namespace
