#include <windows.h>

#include <gtest/gtest.h>

#include "exceptions/support/common/computer_name.h"
#include "exceptions/support/common/environment.h"
#include "exceptions/support/common/inside_ide.h"
#include "exceptions/support/common/registry_text.h"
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

}  // namespace
