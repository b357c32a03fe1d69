#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "exceptions/support/options/options_stream.h"
#include "platform/runtime/exception.h"
#include "stream_builder.h"

using namespace std::string_view_literals;

namespace {

using Ranges = std::initializer_list<std::pair<int, int>>;

std::set<int> Indexes(Ranges ranges) {
  std::set<int> indexes;
  for (auto [first, last] : ranges) {
    for (int i = first; i <= last; ++i) indexes.insert(i);
  }
  return indexes;
}

// The custom texts that each old layout holds.
const std::set<int> kTexts400 =
    Indexes({{0, 7}, {14, 15}, {22, 25}, {28, 40}, {42, 45}, {49, 51}, {53, 53}, {62, 67}});
const std::set<int> kTexts421 = [] {
  std::set<int> texts = kTexts400;
  texts.insert({16, 17});
  return texts;
}();
const std::set<int> kTexts450 = [] {
  std::set<int> texts = kTexts421;
  texts.merge(Indexes({{8, 11}, {18, 20}, {26, 26}, {41, 41}, {52, 52}, {75, 88}, {90, 93}}));
  return texts;
}();

void AddTexts(StreamBuilder& stream, const std::set<int>& present) {
  for (int i : present) stream.Text("read " + std::to_string(i));
}

/// What the stream is read over: values that a test can tell from those of the stream.
StreamedOptions Before() {
  StreamedOptions before;
  ModuleSettings& s = before.settings;
  s.SmtpSender = "kept@example.org";
  s.SmtpServer = "kept.example.org";
  s.SmtpServerPort = 2525;
  s.SmtpLogin = "kept login";
  s.FreezeText = "kept freeze";
  s.FreezeSeconds = 99;
  s.WriteReportLog = true;
  s.FirstTab = 4;
  s.TerminateAction = TerminateOperation::Restart;
  s.DialogOptions = DialogOptionSet(0x1E);
  s.SendOptions = SendOptionSet(0x0250);
  s.UploadMode = UploadProtocol::Https;
  s.UploadUrl = "https://kept.example.org";
  s.AttachmentList = "kept list";
  s.AutoCloseSeconds = 9;
  s.ErrorPageTemplate = "kept page";
  s.StackOptions = StackOptionSet(0x1F);
  s.BehaviourFlags = BehaviourFlagSet(0x01);
  s.RepeatLimitCount = 77;
  for (size_t i = 0; i < s.CustomTexts.size(); ++i) s.CustomTexts[i] = "kept " + std::to_string(i);
  before.filter_class_names = {"EOld", "EOlder"};
  before.filter_messages = {"old"};
  return before;
}

StreamedOptions Read(const StreamBuilder& built, std::uint16_t version,
                     StreamedOptions before = Before()) {
  TMemoryStream stream(built.Bytes());
  StreamedOptions read = ReadOptionsStream(stream, version, std::move(before));
  EXPECT_EQ(stream.Remaining(), 0U) << "layout " << version;
  return read;
}

void ExpectTexts(const ModuleSettings& s, const std::set<int>& present) {
  for (int i = 0; i < static_cast<int>(s.CustomTexts.size()); ++i) {
    EXPECT_EQ(s.CustomTexts[i], (present.contains(i) ? "read " : "kept ") + std::to_string(i));
  }
}

template <typename Value>
void ExpectSame(const Value& read, const Value& kept, int field) {
  EXPECT_EQ(read, kept) << "field " << field << " of the list";
}

/// Each of `Fields` of `read` holds what it held before the stream was read.
template <auto... Fields>
void ExpectKept(const ModuleSettings& read, const ModuleSettings& kept) {
  int field = 0;
  (ExpectSame(read.*Fields, kept.*Fields, ++field), ...);
}

/// The fields that came with layout 500.
void ExpectLaterFieldsKept(const ModuleSettings& s) {
  const ModuleSettings kept = Before().settings;
  ExpectKept<&ModuleSettings::UploadMode, &ModuleSettings::UploadUrl,
             &ModuleSettings::AttachmentList, &ModuleSettings::AutoCloseSeconds,
             &ModuleSettings::ErrorPageTemplate, &ModuleSettings::StackOptions,
             &ModuleSettings::BehaviourFlags, &ModuleSettings::RepeatLimitCount>(s, kept);
}

TEST(OldLayouts, Version421TakesTheFreezeTimeInMilliseconds) {
  StreamBuilder stream;
  stream.Byte(1).Byte(0).Byte(0x3F);
  stream.Byte(0);  // shown, stored inverted
  stream.Byte(1);
  stream.Byte(0).Byte(2);
  stream.Byte(1);  // the tool-window look
  stream.Byte(1).Long(45'999).Text("frozen").Text("smtp.example.org");
  stream.Text("login").Text("password").Byte(0);
  stream.Byte(0).Long(0).Long(5).Text("r@example.org").Text("subject").Byte(3);
  stream.Raw("\xFF\xFF\xFF\xFF");
  stream.Byte(0x77);  // a switch that no longer exists
  stream.Text(R"(C:\Old)");
  stream.Long(1).Text("EAbort").Text("");
  stream.Text("body");
  AddTexts(stream, kTexts421);

  const StreamedOptions read = Read(stream, 421);
  const ModuleSettings& s = read.settings;
  EXPECT_TRUE(s.SpareSwitch);
  EXPECT_FALSE(s.FilterActive);
  EXPECT_EQ(s.ReportLogOptions.Value(), 0x3F);
  EXPECT_EQ(s.DialogOptions.Value(), 0x9F);
  EXPECT_TRUE(s.ReportInMailBody);
  EXPECT_FALSE(s.WriteReportLog);
  EXPECT_EQ(s.FirstTab, 2);
  EXPECT_TRUE(s.FreezeActive);
  EXPECT_EQ(s.FreezeSeconds, 45);
  EXPECT_EQ(s.FreezeText, "frozen");
  EXPECT_EQ(s.SmtpSender, "kept@example.org");
  EXPECT_EQ(s.SmtpServer, "smtp.example.org");
  EXPECT_EQ(s.SmtpServerPort, 2525);
  EXPECT_EQ(s.SmtpLogin, "login");
  EXPECT_EQ(s.SmtpLoginPassword, "password");
  EXPECT_EQ(s.TerminateAction, TerminateOperation::Terminate);
  EXPECT_FALSE(s.TerminateButtonShown);
  EXPECT_EQ(s.ReportsToKeep, 0);
  EXPECT_EQ(s.ReportsBeforeTerminateButton, 5);
  EXPECT_EQ(s.MailRecipients, "r@example.org");
  EXPECT_EQ(s.MailMode, MailMethod::SmtpServer);  // old mail modes meant "a server, if any"
  ShowSet expected_shown;
  for (int bit = 0; bit <= 30; ++bit) expected_shown = expected_shown.With(bit);
  EXPECT_EQ(s.ShownItems, expected_shown);
  EXPECT_EQ(s.LogLocation, R"(C:\Old)");
  EXPECT_EQ(s.SendOptions, Before().settings.SendOptions);
  ExpectLaterFieldsKept(s);
  EXPECT_EQ(read.filter_class_names, std::vector<std::string>{"EAbort"});
  EXPECT_EQ(read.filter_messages, std::vector<std::string>{""});
  EXPECT_EQ(s.MailBodyText, "body");
  ExpectTexts(s, kTexts421);
}

TEST(OldLayouts, Version400HasNeitherTheFreezeWatchNorSmtp) {
  StreamBuilder stream;
  stream.Byte(0).Byte(1).Byte(0x01);
  stream.Byte(1);  // not shown, stored inverted
  stream.Byte(0);
  stream.Byte(1).Long(7).Long(2).Text("").Text("").Byte(2);
  // Old rows 4, 5, 23 and 27 to 31.
  stream.Raw("\x30\x00\x80\xF8"sv);
  stream.Byte(0);
  stream.Text("").Long(0).Text("");
  AddTexts(stream, kTexts400);

  StreamedOptions before = Before();
  before.settings.SmtpServer = "";
  before.settings.ShownItems = ShowSet({0, 0, 0, 0, 0x01});  // old row 32
  const StreamedOptions read = Read(stream, 400, before);
  const ModuleSettings& s = read.settings;
  const ModuleSettings& kept = before.settings;
  EXPECT_EQ(s.DialogOptions.Value(), 0x1E);
  ExpectKept<&ModuleSettings::WriteReportLog, &ModuleSettings::FirstTab,
             &ModuleSettings::FreezeSeconds, &ModuleSettings::FreezeText,
             &ModuleSettings::SmtpSender, &ModuleSettings::SmtpServerPort,
             &ModuleSettings::SmtpLogin, &ModuleSettings::TerminateAction>(s, kept);
  EXPECT_EQ(s.ReportsToKeep, 7);
  EXPECT_EQ(s.MailMode, MailMethod::MailClient);
  EXPECT_EQ(s.ShownItems, ShowSet().With(4).With(19).With(23));
  EXPECT_TRUE(read.filter_class_names.empty() && read.filter_messages.empty());
  ExpectLaterFieldsKept(s);
  ExpectTexts(s, kTexts400);
}

TEST(OldLayouts, Versions450To499MoveTheirSwitchesIntoTheOptionSets) {
  for (std::uint16_t version : {450, 499}) {
    StreamBuilder stream;
    stream.Byte(0).Byte(1).Byte(0x30);
    stream.Byte(1);  // shown
    stream.Byte(0);
    stream.Byte(1).Byte(0).Byte(1);  // whole log, no screenshot, progress dialog
    stream.Byte(1).Byte(0);
    stream.Byte(0);  // the normal look
    stream.Byte(0).Long(30).Text("frozen").Text("me@example.org").Text("smtp.example.org");
    stream.Word(587);
    stream.Text("").Text("").Byte(1);
    stream.Byte(1).Long(32).Long(3).Text("").Text("").Byte(3);
    stream.Raw("\x0F\x00\x00\x00"sv);
    stream.Text("").Long(0).Text("");
    AddTexts(stream, kTexts450);

    const ModuleSettings s = Read(stream, version).settings;
    EXPECT_EQ(s.DialogOptions.Value(), 0x1F) << version;
    EXPECT_EQ(s.SendOptions.Value(), 0x0245);
    EXPECT_EQ(s.FreezeSeconds, 30);
    EXPECT_EQ(s.SmtpSender, "me@example.org");
    EXPECT_EQ(s.SmtpServerPort, 587);
    EXPECT_EQ(s.MailMode, MailMethod::SmtpToExchanger);
    EXPECT_EQ(s.ShownItems, ShowSet({0x0F, 0, 0x80, 0x7F, 0}));
    ExpectLaterFieldsKept(s);
    ExpectTexts(s, kTexts450);
  }
}

TEST(OldLayouts, LayoutsBefore400AreRefused) {
  for (std::uint16_t version : {0, 399}) {
    TMemoryStream stream(std::string(4096, '\0'));
    EXPECT_THROW(ReadOptionsStream(stream, version, {}), EStreamError) << version;
  }
}

}  // namespace
