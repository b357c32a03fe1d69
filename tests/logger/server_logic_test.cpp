#include <gtest/gtest.h>

#include <string>

#include "logger/counters.h"
#include "logger/debug_text.h"
#include "logger/line_command.h"
#include "logger/server_parameters.h"

namespace {

TEST(Counters, OnlyKindsWithACounterCount) {
  TCounters counters;
  for (const int kind : {-1, 0, 7, 15, 16, 255}) EXPECT_EQ(counters.Increment(kind), std::nullopt);
  EXPECT_EQ(counters.Increment(2), 4);
  EXPECT_EQ(counters.Increment(6), 12);
  EXPECT_EQ(counters.Increment(3), 6);
  counters.ResetForClear();
  EXPECT_EQ(counters.Value(CounterKind::Received), 1);
  EXPECT_EQ(counters.Value(CounterKind::Shown), 0);
  EXPECT_EQ(counters.Value(CounterKind::SkippedWhileSuspended), 0);
}

TEST(LineCommand, EqualsSignInFirstOrSecondPlace) {
  EXPECT_EQ(CommandOf("=Clear\tx"), "Clear\tx");
  EXPECT_EQ(CommandOf("x=clear\t"), "clear\t");
  EXPECT_EQ(CommandOf("xy=Clear\t"), std::nullopt);
  EXPECT_EQ(CommandOf(""), std::nullopt);
  EXPECT_EQ(CommandOf("="), "");
  for (const char* command : {"Clear\tm", "cLEAR\t", "clear\ta\tb"}) {
    EXPECT_TRUE(IsClearCommand(command)) << command;
  }
  for (const char* command : {"Clear", "Clear \t", "-=\t", "", "Clea\t"}) {
    EXPECT_FALSE(IsClearCommand(command)) << command;
  }
}

TEST(ServerParameters, LettersWriteSettingsInTheirOrder) {
  const auto writes = ParameterWrites("Fs?xRd");
  ASSERT_EQ(writes.size(), 4U);
  EXPECT_STREQ(writes[0].value_name, "LogToFile");
  EXPECT_TRUE(writes[0].on);
  EXPECT_STREQ(writes[1].value_name, "LogToScreen");
  EXPECT_FALSE(writes[1].on);
  EXPECT_STREQ(writes[2].value_name, "LogRunning");
  EXPECT_STREQ(writes[3].value_name, "LogDesigning");
  EXPECT_FALSE(writes[3].on);
  EXPECT_TRUE(ParameterWrites("CxT").empty());
}

TEST(ServerParameters, HelpRepeatsTheParameter) {
  EXPECT_TRUE(AsksForHelp("x?"));
  EXPECT_FALSE(AsksForHelp("FS"));
  const std::string help = ServerHelpText("?x");
  EXPECT_TRUE(help.starts_with("ZrLogger Parms: Input Parm=?x\r  R - Log while running\r"));
  EXPECT_TRUE(help.ends_with("\r  ? = Display parms\r\r(Uppercase enables, Lowercase disables)"));
}

TEST(DebugText, FirstHundredCharactersWithoutLeadingBreaks) {
  EXPECT_EQ(DebugInputText("\r\n\rabc"), "abc");
  EXPECT_EQ(DebugInputText("\r\n"), "");
  EXPECT_EQ(DebugInputText(std::string(300, 'x')).size(), 100U);
  EXPECT_EQ(DebugInputText(std::string(99, '\n') + "ab"), "a");
}

}  // namespace
