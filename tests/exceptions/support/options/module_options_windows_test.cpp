#include <windows.h>

#include <gtest/gtest.h>

#include "exceptions/support/common/computer_name.h"
#include "exceptions/support/options/module_options.h"
#include "platform/runtime/module.h"

namespace {

class CountingOptions : public TOstrelModuleOptions {
 public:
  using TOstrelModuleOptions::TOstrelModuleOptions;
  void NotifyChange() override { ++announced; }
  int announced = 0;
};

TEST(ModuleOptionsOnWindows, OnlyTheRunningModuleAnnounces) {
  const struct {
    std::string name;
    int announced;
  } cases[] = {
      {ModuleFileName(), 1},
      {"support_options_windows_test.exe", 1},
      {"kernel32.dll", 0},
      {"not loaded.dll", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    CountingOptions options(c.name, true);
    options.announced = 0;
    options.SetFirstTab(2);
    EXPECT_EQ(options.announced, c.announced) << c.name;
  }
}

TEST(ModuleOptionsOnWindows, TheLogFileNameMayCarryTheComputerName) {
  TOstrelModuleOptions options(R"(D:\App\Prog.exe)", false);
  EXPECT_EQ(options.GetLogFileName(""), R"(D:\App\Prog.olf)");
  options.SetLogLocation(R"(C:\Logs)");
  EXPECT_EQ(options.GetLogFileName(R"(E:\Other.dll)"), R"(C:\Logs\Other.olf)");

  options.SetReportLogOptions(
      options.Settings().ReportLogOptions.With(ReportLogOption::ComputerNameInFileName));
  const std::string computer = SafeComputerName();
  ASSERT_FALSE(computer.empty());
  EXPECT_EQ(options.GetLogFileName(""), R"(C:\Logs\Prog_)" + computer + ".olf");
}

}  // namespace
