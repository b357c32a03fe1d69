#include "logger/server_parameters.h"

#include "logger/settings.h"

namespace {

struct Letter {
  char on;
  char off;
  const char* value_name;
};

constexpr Letter kLetters[] = {
    {'D', 'd', kSettingLogDesigning}, {'F', 'f', kSettingLogToFile},
    {'P', 'p', kSettingProgToLog},    {'R', 'r', kSettingLogRunning},
    {'S', 's', kSettingLogToScreen},
};

}  // namespace

std::vector<SettingWrite> ParameterWrites(std::string_view parameter) {
  std::vector<SettingWrite> writes;
  for (const char c : parameter) {
    for (const Letter& letter : kLetters) {
      if (c == letter.on || c == letter.off) writes.push_back({letter.value_name, c == letter.on});
    }
  }
  return writes;
}

bool AsksForHelp(std::string_view parameter) {
  return parameter.find('?') != std::string_view::npos;
}

std::string ServerHelpText(std::string_view parameter) {
  std::string text = "ZrLogger Parms: Input Parm=";
  text += parameter;
  for (const char* line : {"  R - Log while running", "  D - Log while designing",
                           "  F - Write Log to a file", "  S - Display Log to the screen",
                           "  P - Add Prog entry to the Log", "  C - (Win98 only) Clear to a file",
                           "  ? = Display parms", "", "(Uppercase enables, Lowercase disables)"}) {
    text += '\r';
    text += line;
  }
  return text;
}
