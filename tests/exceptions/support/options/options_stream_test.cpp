#include "exceptions/support/options/options_stream.h"

#include <gtest/gtest.h>

#include "exceptions/support/options/module_options.h"
#include "exceptions/support/options/scrambled_text.h"
#include "stream_builder.h"

namespace {

TEST(ScrambledText, OnlyAClosingFirstLineBreakIsDropped) {
  const struct {
    const char *text, *stored;
  } cases[] = {
      {"abc\r\n", "abc"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"\r\n", ""},
      {"\n", "\n"},
      {"x\r\n\r\n", "x\r\n\r\n"},
      {"", ""},
      {"\r\nx", "\r\nx"},
      {"ab\n", "ab\n"},
  };
  for (const auto& c : cases) {
    std::string stream;
    AppendScrambledText(stream, c.text);
    EXPECT_EQ(stream, StreamBuilder().Text(c.stored).Bytes()) << c.text;
  }
  EXPECT_EQ(UnscrambleText(StreamBuilder().Text("Kelmar").Bytes().substr(4)), "Kelmar");
  EXPECT_EQ(UnscrambleText("\x0C"), "A");
}

TEST(OptionsStream, TheDefaultsAreWrittenFieldByField) {
  StreamBuilder expected;
  expected.Byte(0).Byte(1).Byte(0x30).Byte(0).Byte(1).Byte(0).Byte(0).Long(60);
  expected.Text(kDefaultFreezeText).Text(kDefaultSmtpSender).Text("").Word(25).Text("").Text("");
  expected.Byte(1).Byte(1).Long(32).Long(3).Text("").Text("").Byte(0);
  expected.Raw("\xFF\xFF\xFF\xFF\xFF").Text("");
  expected.Byte(0).Text("").Text("").Text("").Long(0).Text("").Word(0x0051).Byte(0x1F).Long(0);
  expected.Text("").Text(kDefaultErrorPageTemplate).Byte(0x0F).Byte(0x30).Byte(1).Long(10).Long(1);
  expected.Long(0).Text("");
  for (std::string_view text : kDefaultCustomTexts) expected.Text(text);

  TMemoryStream stream;
  TOstrelModuleOptions("prog.exe", false).SaveToStream(stream);
  EXPECT_EQ(stream.Bytes(), expected.Bytes());
}

/// Options in which every streamed setting differs from its default.
StreamedOptions ChangedOptions() {
  StreamedOptions options;
  ModuleSettings& s = options.settings;
  s.SpareSwitch = true;
  s.FilterActive = false;
  s.ReportLogOptions = ReportLogOptionSet(0x8F);
  s.ReportInMailBody = true;
  s.WriteReportLog = false;
  s.FirstTab = 3;
  s.FreezeActive = true;
  s.FreezeSeconds = -7;
  s.FreezeText = "frozen";
  s.SmtpSender = "me@example.org";
  s.SmtpServer = "mail.example.org";
  s.SmtpServerPort = 0xFFFE;
  s.SmtpLogin = "login";
  s.SmtpLoginPassword = "secret";
  s.TerminateAction = static_cast<TerminateOperation>(7);
  s.TerminateButtonShown = false;
  s.ReportsToKeep = -1;
  s.ReportsBeforeTerminateButton = 0x7FFFFFFF;
  s.MailRecipients = "a@example.org;b@example.org";
  s.MailSubject = "subject";
  s.MailMode = MailMethod::SmtpToExchanger;
  s.ShownItems = ShowSet({0x01, 0x80, 0x00, 0x55, 0xAA});
  s.LogLocation = R"(C:\Logs)";
  s.UploadMode = UploadProtocol::Ftp;
  s.UploadUrl = "ftp://example.org/in";
  s.UploadUser = "user";
  s.UploadPassword = "pass";
  s.UploadPort = 0xFFFFFFFF;
  s.AttachmentList = R"(C:\a.txt;C:\b.txt)";
  s.SendOptions = SendOptionSet(0xFC02);
  s.DialogOptions = DialogOptionSet(0xE0);
  s.AutoCloseSeconds = 30;
  s.SupportPageUrl = "http://example.org/support";
  s.ErrorPageTemplate = "<p><%HTML_TAG%></p>";
  s.StackOptions = StackOptionSet(0x10);
  s.BehaviourFlags = BehaviourFlagSet(0x4F);
  s.RepeatLimitAction = TerminateOperation::Terminate;
  s.RepeatLimitCount = 2;
  s.RepeatLimitMinutes = 5;
  s.MailBodyText = std::string("with\0nul", 8);
  for (size_t i = 0; i < s.CustomTexts.size(); ++i) s.CustomTexts[i] = "text " + std::to_string(i);
  s.CustomTexts[0] = "";
  s.CustomTexts[1] = std::string("\xFF\x4D\x00", 3);
  options.filter_class_names = {"EAccessViolation", "EConvertError"};
  options.filter_messages = {"Ignored."};
  return options;
}

TEST(OptionsStream, EveryLayoutFromVersion500OnRestoresEverySetting) {
  const StreamedOptions written = ChangedOptions();
  TMemoryStream stream;
  WriteOptionsStream(stream, written);

  for (std::uint16_t version : {500, 514, 600}) {
    TMemoryStream copy(stream.Bytes());
    const StreamedOptions read = ReadOptionsStream(copy, version, {});
    EXPECT_EQ(read.settings, written.settings) << version;
    EXPECT_EQ(read.filter_class_names, written.filter_class_names);
    EXPECT_EQ(read.filter_messages, (std::vector<std::string>{"Ignored.", ""}));
    EXPECT_EQ(copy.Remaining(), 0U);
  }
}

TEST(OptionsStream, TextsLoseOnlyAClosingLineBreak) {
  TOstrelModuleOptions options("prog.exe", false);
  options.SetMailBodyText("Hello\r\n");
  options.SetFreezeText("two\r\nlines\r\n");
  TMemoryStream stream;
  options.SaveToStream(stream);

  TOstrelModuleOptions loaded("other.exe", false);
  loaded.LoadFromStream(stream);
  EXPECT_EQ(loaded.Settings().MailBodyText, "Hello");
  EXPECT_EQ(loaded.Settings().FreezeText, "two\r\nlines\r\n");
}

}  // namespace
