#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "exceptions/support/common/computer_name.h"
#include "exceptions/support/common/environment.h"
#include "exceptions/support/common/inside_ide.h"
#include "exceptions/support/common/registry_text.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/module.h"
#include "platform/runtime/registry.h"

namespace {

TEST(SystemText, EnvironmentAndProfile) {
  ASSERT_TRUE(SetEnvironmentVariableA("ZR_PROBE", "value"));
  EXPECT_EQ(EnvironmentText("ZR_PROBE"), "value");
  ASSERT_TRUE(SetEnvironmentVariableA("ZR_PROBE", std::string(1024, 'x').c_str()));
  EXPECT_EQ(EnvironmentText("ZR_PROBE"), "");
  EXPECT_EQ(EnvironmentText("ZR_NO_SUCH_VARIABLE"), "");

  const std::string profile = EnvironmentText("UserProfile");
  ASSERT_TRUE(SetEnvironmentVariableA("UserProfile", nullptr));
  EXPECT_EQ(UserProfileFolder(), "\\");
  ASSERT_TRUE(SetEnvironmentVariableA("UserProfile", R"(C:\users\someone)"));
  EXPECT_EQ(UserProfileFolder(), R"(C:\users\someone)");
  SetEnvironmentVariableA("UserProfile", profile.c_str());
}

TEST(SystemText, RegistryTextIsEmptyForAnythingButAText) {
  TRegistry registry;
  ASSERT_TRUE(registry.CreateKey(R"(\Software\ZrProbe)"));
  registry.WriteString("Text", "stored text");
  registry.WriteInteger("Number", 7);

  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, R"(\Software\ZrProbe)", "Text"), "stored text");
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, R"(Software\ZrProbe)", "Text"), "stored text");
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, R"(Software\ZrProbe)", "Number"), "");
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, R"(Software\ZrProbe)", "Missing"), "");
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, R"(Software\NoSuchKey)", "Text"), "");
}

TEST(SystemText, ComputerNameFitsAFileName) {
  const std::string name = SafeComputerName();
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(name.find_first_of("\"*/:<>?\\|"), std::string::npos) << name;
}

TEST(SystemText, TheDevelopmentEnvironmentIsKnownByItsFileName) {
  EXPECT_TRUE(IsDevelopmentEnvironmentProgram(R"(C:\Tools\bin\AppBuilder.exe)"));
  EXPECT_TRUE(IsDevelopmentEnvironmentProgram("APPBUILDER.EXE"));
  EXPECT_FALSE(IsDevelopmentEnvironmentProgram(R"(C:\AppBuilder.exe\capture.exe)"));
  EXPECT_FALSE(IsDevelopmentEnvironmentProgram("AppBuilder.exe.bak"));

  InsideIde = true;
  StartOptionsUnit();
  EXPECT_FALSE(InsideIde);
}

constexpr char kChildVariable[] = "ZR_TELL_INSIDE_IDE";
constexpr DWORD kChildInside = 10;
constexpr DWORD kChildOutside = 11;

/// Runs a copy of this test program under the file name `name`, in the child's part of the test
/// below, and returns its exit code.
DWORD ExitCodeOfCopyNamed(const std::string& name) {
  char temp[MAX_PATH];
  EXPECT_NE(GetTempPathA(MAX_PATH, temp), 0U);
  const std::string copy = std::string(temp) + name;
  EXPECT_TRUE(CopyFileA(ModuleFileName().c_str(), copy.c_str(), FALSE)) << copy;
  std::string command =
      "\"" + copy + "\" --gtest_filter=SystemText.TheDevelopmentEnvironmentsProgramRunsInsideIt";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  SetEnvironmentVariableA(kChildVariable, "1");
  const BOOL started = CreateProcessA(copy.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                                      nullptr, nullptr, &startup, &process);
  SetEnvironmentVariableA(kChildVariable, nullptr);
  EXPECT_TRUE(started) << copy;
  DWORD code = 0;
  if (started) {
    const UniqueHandle child(process.hProcess), thread(process.hThread);
    WaitForSingleObject(child.get(), INFINITE);
    GetExitCodeProcess(child.get(), &code);
  }
  DeleteFileA(copy.c_str());
  return code;
}

TEST(SystemText, TheDevelopmentEnvironmentsProgramRunsInsideIt) {
  if (std::getenv(kChildVariable)) {
    StartOptionsUnit();
    std::exit(InsideIde ? kChildInside : kChildOutside);
  }
  EXPECT_EQ(ExitCodeOfCopyNamed("AppBuilder.exe"), kChildInside);
  EXPECT_EQ(ExitCodeOfCopyNamed("capture.exe"), kChildOutside);
}

}  // namespace
