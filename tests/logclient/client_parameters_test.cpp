#include "logclient/client_parameters.h"

#include <gtest/gtest.h>

namespace {

TEST(ClientParameters, SwitchesAndSkips) {
  const struct {
    const char* parameter;
    bool log_on_before, log_on_after;
    int help_shown;
  } cases[] = {
      {"/L", false, true, 0},
      {"/l", true, false, 0},
      {"/l/L", false, true, 0},
      {"/T", false, false, 0},
      {"/", true, true, 0},
      {"-x/L", false, false, 0},  // the skip runs to the end of the parameter
      {"-x /L", false, true, 0},  // and stops after a blank
      {"?x?", false, false, 2},
      {"-?", false, false, 0},
      {"a/Lb", false, true, 0},
  };
  for (const auto& c : cases) {
    bool log_on = c.log_on_before;
    int help_shown = 0;
    ApplyClientParameter(c.parameter, log_on, [&] { ++help_shown; });
    EXPECT_EQ(log_on, c.log_on_after) << c.parameter;
    EXPECT_EQ(help_shown, c.help_shown) << c.parameter;
  }
}

TEST(ClientParameters, HelpHasOneLineForEachSwitch) {
  EXPECT_EQ(ClientHelpText(),
            "ZrLogr Parms:\r?  - Display parms\r-  - Skip to first blank\r/L - Log messages"
            "\r/S - Server\r/T - Initialize test data");
}

}  // namespace
