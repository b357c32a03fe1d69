#include "options_file.h"

#include <gtest/gtest.h>

namespace {

constexpr char kFile[] = R"(# Options of a test module
SmtpServer=mail.kelmar.invalid
SmtpServerPort = 2525
MailMode=SmtpToExchanger
SendOptions=ShowProgress, AttachScreenshot|CompressAttachments
DialogOptions=
ReportLogOptions=SkipDuplicates,CpuSection
ReportInMailBody=true
ShownItems=0,3,39
RepeatLimitAction=Terminate
AutoCloseSeconds=-1
CustomTexts.ErrorMessage=Something broke.\r\nSorry.
CustomTexts.SendFailure=  keeps its blanks
FilterClassNames=EAbort
FilterMessages=
FilterClassNames=EConvertError
FilterMessages=Bad number\tagain
)";

TEST(OptionsFile, NamedOptionsReachTheStreamAndOthersKeepTheirDefaults) {
  const StreamedOptions parsed = ParseOptionsFile(kFile, "test.options");
  TMemoryStream stream;
  WriteOptionsStream(stream, parsed);
  stream.Seek(0);
  const StreamedOptions read = ReadOptionsStream(stream, kOptionsLayoutVersion, {});
  const ModuleSettings& s = read.settings;
  EXPECT_EQ(s, parsed.settings);
  EXPECT_EQ(s.SmtpServer, "mail.kelmar.invalid");
  EXPECT_EQ(s.SmtpServerPort, 2525);
  EXPECT_EQ(s.MailMode, MailMethod::SmtpToExchanger);
  EXPECT_EQ(s.SendOptions.Value(), 0x0211);
  EXPECT_EQ(s.DialogOptions.Value(), 0);
  EXPECT_EQ(s.ReportLogOptions.Value(), 0x21);
  EXPECT_TRUE(s.ReportInMailBody);
  EXPECT_EQ(s.ShownItems, ShowSet().With(0).With(3).With(39));
  EXPECT_EQ(s.RepeatLimitAction, TerminateOperation::Terminate);
  EXPECT_EQ(s.AutoCloseSeconds, -1);
  EXPECT_EQ(s.Text(TextId::ErrorMessage), "Something broke.\r\nSorry.");
  EXPECT_EQ(s.Text(TextId::SendFailure), "  keeps its blanks");
  EXPECT_EQ(s.Text(TextId::ErrorCaption), ModuleSettings().Text(TextId::ErrorCaption));
  EXPECT_EQ(s.StackOptions, ModuleSettings().StackOptions);
  EXPECT_EQ(read.filter_class_names, (std::vector<std::string>{"EAbort", "EConvertError"}));
  EXPECT_EQ(read.filter_messages, (std::vector<std::string>{"", "Bad number\tagain"}));
}

TEST(OptionsFile, NumbersAreDecimalUnlessMarkedHexadecimal) {
  const struct {
    const char* value;
    std::int32_t seconds;
  } cases[] = {{"010", 10}, {"09", 9}, {"-010", -10}, {"0", 0}, {"0x1F", 31}, {"0X10", 16}};
  for (const auto& c : cases) {
    const StreamedOptions parsed =
        ParseOptionsFile(std::string("FreezeSeconds=") + c.value, "numbers.options");
    EXPECT_EQ(parsed.settings.FreezeSeconds, c.seconds) << c.value;
  }
  EXPECT_EQ(ParseOptionsFile("ShownItems=010", "rows").settings.ShownItems, ShowSet().With(10));
  EXPECT_THROW(ParseOptionsFile("FreezeSeconds=0x", "x"), OptionsFileError);
}

TEST(OptionsFile, MistakesNameTheirLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"SmtpServer=a\nSmtpServr=b\n", "m:2: no option is named \"SmtpServr\""},
      {"SendOptions=ShowProgress,AttachScreenshoot",
       "m:1: \"AttachScreenshoot\" is none of ShowProgress, ShowResult"},
      {"SendOptions=ShowProgress,,ShowResult", "m:1: an empty bit name"},
      {"SmtpServerPort=65536", "m:1: \"65536\" is no number of this field's range"},
      {"FirstTab=two", "m:1: \"two\" is no number"},
      {"WriteReportLog=yes", "m:1: \"yes\" is none of true, false"},
      {"MailMode=Smtp", "m:1: \"Smtp\" is none of None, MailClient"},
      {"ShownItems=40", "m:1: no row 40"},
      {"\n# note\nFreezeSeconds=5\nFreezeSeconds=6", "m:4: \"FreezeSeconds\" is set twice"},
      {"FreezeText", "m:1: no \"Name=Value\""},
      {"FreezeText=a\\qb", "m:1: unknown escape \\q"},
      {"CustomTexts.ErrorCaptions=x", "m:1: no text is named \"ErrorCaptions\""},
      {"FilterClassNames=EAbort", "m: FilterClassNames and FilterMessages differ in number"},
  };
  for (const auto& c : cases) {
    try {
      ParseOptionsFile(c.text, "m");
      ADD_FAILURE() << c.text;
    } catch (const OptionsFileError& error) {
      EXPECT_TRUE(std::string_view(error.what()).starts_with(c.message)) << error.what();
    }
  }
}

}  // namespace
