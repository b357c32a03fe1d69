#include "exceptions/support/options/module_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/runtime/exception.h"

namespace {

std::string ThisProgram() {
  return std::filesystem::read_symlink("/proc/self/exe").string();
}

/// Counts the announcements, and sees what the freeze watch would see when it is switched.
class CountingOptions : public TOstrelModuleOptions {
 public:
  using TOstrelModuleOptions::TOstrelModuleOptions;

  void NotifyChange() override { ++announced; }
  void SetFreezeActive(bool active) override {
    seconds_at_freeze_switch = Settings().FreezeSeconds;
    TOstrelModuleOptions::SetFreezeActive(active);
  }

  int announced = 0;
  int seconds_at_freeze_switch = 0;
};

TEST(ModuleOptions, AFreshObjectHoldsTheDefaults) {
  const TOstrelModuleOptions options("prog.exe", false);
  const ModuleSettings& s = options.Settings();
  EXPECT_EQ(s.ShownItems, ShowSet::All());
  EXPECT_TRUE(s.ShownItems.Has(39));
  EXPECT_EQ(s.ReportLogOptions.Value(), 0x30);
  EXPECT_EQ(s.SendOptions.Value(), 0x0051);
  EXPECT_EQ(s.DialogOptions.Value(), 0x1F);
  EXPECT_EQ(s.StackOptions.Value(), 0x0F);
  EXPECT_EQ(s.BehaviourFlags.Value(), 0x30);
  EXPECT_EQ(s.SmtpServerPort, 25);
  EXPECT_EQ(s.FreezeSeconds, 60);
  EXPECT_EQ(s.ReportsToKeep, 32);
  EXPECT_EQ(s.ReportsBeforeTerminateButton, 3);
  EXPECT_EQ(s.RepeatLimitCount, 10);
  EXPECT_EQ(s.RepeatLimitMinutes, 1);
  EXPECT_EQ(s.TerminateAction, TerminateOperation::Restart);
  EXPECT_EQ(s.MailMode, MailMethod::None);
  EXPECT_TRUE(s.FilterActive && s.WriteReportLog && s.TerminateButtonShown);
  EXPECT_FALSE(s.FreezeActive || s.SpareSwitch || s.ReportInMailBody);
  EXPECT_TRUE(options.HandlerActive());
  EXPECT_EQ(options.ModuleName(), "prog.exe");
  EXPECT_EQ(options.UpdateDepth(), 0);
  EXPECT_EQ(s.FreezeText, "The application seems to be frozen.");

  EXPECT_EQ(options.Text(TextId::InformationCaption), "Information.");
  EXPECT_EQ(options.Text(TextId::ErrorMessage),
            "An error has occurred during program execution.\r\n"
            "Please read the following information for further details.");
  EXPECT_EQ(options.Text(TextId::LogBuildNumber), "Build #");
  EXPECT_EQ(options.Text(TextId::ModulesLastModified), "Modified");
  EXPECT_EQ(options.Text(TextId::SendFailure), "Sorry, sending the message didn't work.");

  const std::string& page = s.ErrorPageTemplate;
  EXPECT_TRUE(page.starts_with("<html>\r\n  <head>\r\n")) << page;
  EXPECT_NE(page.find("\r\n    <table width=\"100%\" border=\"0\">\r\n"), std::string::npos);
  EXPECT_NE(page.find("\r\n            <%HTML_TAG%>\r\n          </font>\r\n"), std::string::npos);
  EXPECT_TRUE(page.ends_with("  </body>\r\n</html>"));
  EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 14);
}

TEST(ModuleOptions, ReportsToKeepIsStoredAsGivenButUsedAsAtLeastOne) {
  TOstrelModuleOptions options("prog.exe", false);
  const struct {
    int given, stored, used;
  } cases[] = {{0, 1, 1}, {-3, -3, 1}, {1, 1, 1}, {50, 50, 50}};
  for (const auto& c : cases) {
    options.SetReportsToKeep(c.given);
    EXPECT_EQ(options.Settings().ReportsToKeep, c.stored) << c.given;
    EXPECT_EQ(options.Settings().ReportsToKeepInUse(), c.used) << c.given;
  }
}

TEST(ModuleOptions, OnlyTheRunningModulesSharedOptionsAnnounce) {
  for (const auto& [name, share] :
       {std::pair{ThisProgram(), false}, {"other.dll", true}, {"", true}}) {
    CountingOptions options(name, share);
    options.SetMailSubject("subject");
    options.SetActive(false);
    options.FilterClassNames().Add("EAbort");
    EXPECT_EQ(options.announced, 0) << name << share;
  }

  CountingOptions options(ThisProgram(), true);
  options.announced = 0;
  options.SetMailSubject("subject");
  options.SetFreezeActive(true);
  options.FilterMessages().Add("text");
  EXPECT_EQ(options.announced, 3);

  options.announced = 0;
  options.BeginChange();
  options.SetUploadUrl("http://x");
  options.SetUploadPort(8080);
  options.EndChange();
  EXPECT_EQ(options.announced, 0);
  options.CheckChanged();
  EXPECT_EQ(options.announced, 1);

  options.announced = 0;
  options.SetDefaults();
  EXPECT_EQ(options.announced, 1);
  EXPECT_EQ(options.FilterMessages().Count(), 1U);  // the filter is no setting with a default
}

TEST(ModuleOptions, AssignCopiesAllButTheModuleAndItsSwitchAndAnnouncesOnce) {
  TOstrelModuleOptions source("source.dll", false);
  source.SetActive(false);
  source.SetFreezeSeconds(15);
  source.SetFreezeActive(true);
  source.SetMailMode(MailMethod::SmtpToExchanger);
  source.SetSendOptions(SendOptionSet(0x03FF));
  source.SetShownItems(ShowSet().With(3));
  source.SetTerminateAction(TerminateOperation::Terminate);
  source.FilterClassNames().Add("EAccessViolation");
  source.FilterMessages().Add("Ignored.");
  StreamedOptions stored{source.Settings(), {"EAccessViolation"}, {"Ignored."}};
  stored.settings.ReportsToKeep = 0;  // only a load stores that
  TMemoryStream stream;
  WriteOptionsStream(stream, stored);
  source.LoadFromStream(stream);

  CountingOptions options(ThisProgram(), true);
  options.announced = 0;
  options.Assign(&source);
  EXPECT_EQ(options.announced, 1);
  ModuleSettings expected = source.Settings();
  expected.ReportsToKeep = 1;
  EXPECT_EQ(options.Settings(), expected);
  EXPECT_EQ(options.FilterClassNames().Strings(), source.FilterClassNames().Strings());
  EXPECT_EQ(options.FilterMessages().Strings(), source.FilterMessages().Strings());
  EXPECT_EQ(options.ModuleName(), ThisProgram());
  EXPECT_TRUE(options.HandlerActive());
  EXPECT_EQ(options.seconds_at_freeze_switch, 15);

  options.announced = 0;
  options.Assign(&options);
  EXPECT_EQ(options.announced, 0);
  EXPECT_EQ(options.Settings(), expected);
  try {
    options.Assign(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), "Impossible to assign nil as TOstrelModuleOptions.");
  }
}

}  // namespace
