#include "logclient/log_composer.h"

#include <gtest/gtest.h>

namespace {

constexpr char kSeven[] = "       ";

TEST(ElapsedText, BlankBelowATenthOfASecond) {
  EXPECT_EQ(ElapsedText(0), kSeven);
  EXPECT_EQ(ElapsedText(99), kSeven);
  EXPECT_EQ(ElapsedText(100), "  0.10s");
  EXPECT_EQ(ElapsedText(1500), "  1.50s");
  EXPECT_EQ(ElapsedText(123456), "123.46s");
}

TEST(OpeningLine, NamesTimeAndCommandLine) {
  const TDateTime time = EncodeDateTime({2008, 3, 5, 9, 4, 3});
  EXPECT_EQ(OpeningLine(false, time, "a.exe /L"),
            "*** LogrInit *** 09:04 Wed Mar 05, 2008  Ostrael not active. Parm=a.exe /L");
  EXPECT_EQ(OpeningLine(true, time, "").front(), '$');
}

TEST(LogComposer, TimedBlockIndentsItsLinesAndCarriesItsDuration) {
  LogComposer composer(1000);
  const struct {
    const char *routine, *message;
    std::uint32_t now;
    std::string line;
    int level_after;
  } steps[] = {
      {"Main.Start", "ok", 1050, std::string("  Main.Start\t") + kSeven + " ok", 0},
      {"<Load", "", 2550, "  <Load\t  1.50s ", 1},
      {"Step", "x", 2600, std::string("1  Step\t") + kSeven + " x", 1},
      {"[Inner", "", 2700, "1  <Inner\t  0.10s ", 2},
      {"]Inner", "", 2800, "1  >Inner\t  0.10s ", 1},
      {">Load", "done", 5550, "  >Load\t  3.00s done", 0},
      {"+Go", "", 5600, "  +Go\t(* Resume  Logging *) ", 0},
      {"-Go", "m", 5600, "  -Go\t(* Suspend Logging *) m", 0},
  };
  for (const auto& step : steps) {
    const ComposedLine line = composer.Compose(step.routine, step.message, step.now, false);
    EXPECT_TRUE(line.send);
    EXPECT_EQ(line.text, step.line) << step.routine;
    EXPECT_EQ(composer.Level(), step.level_after) << step.routine;
    EXPECT_EQ(line.warning, "");
  }
}

TEST(LogComposer, ClosingWithoutOpeningCarriesNoDurationButResetsTheStamp) {
  LogComposer composer(0);
  EXPECT_EQ(composer.Compose(">X", "m", 5000, false).text, "-1 >X\tm");
  EXPECT_EQ(composer.Compose("Y", "", 5040, false).text, std::string("-1 Y\t") + kSeven + " ");
}

TEST(LogComposer, RunawayLevelWarnsAfterTheLineAndStartsAgain) {
  LogComposer composer(0);
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(composer.Compose(">", "", 0, false).warning, "") << i;
  }
  const ComposedLine line = composer.Compose(">", "", 0, false);
  EXPECT_EQ(line.text, "-21 >");
  EXPECT_EQ(line.warning, "ZrLogr.Log ** LogLevel=-21: >  **");
  EXPECT_EQ(composer.Level(), 0);
}

TEST(LogComposer, EmptyRoutineAndMessageComposeNothing) {
  LogComposer composer(0);
  EXPECT_FALSE(composer.Compose("", "", 10, true).send);
  EXPECT_EQ(composer.Compose("", "m", 10, true).text, "$  \tm");
}

TEST(LogComposer, TickCountWrapsAround) {
  LogComposer composer(0xFFFFFF00u);
  EXPECT_EQ(composer.Compose("A", "", 0x00000100u, false).text, "  A\t  0.51s ");
}

TEST(LogComposer, AfterShutDownBlocksAreNoLongerTimed) {
  LogComposer composer(0);
  composer.CloseTimers();
  EXPECT_EQ(composer.Compose("<B", "", 200, false).text, "  <B\t  0.20s ");
  EXPECT_EQ(composer.Compose(">B", "", 900, false).text, "  >B");
}

}  // namespace
