#pragma once

// The letters of the server's first command-line parameter, which also the debug input line takes.
// An upper-case letter switches a setting on, a lower-case one off.

#include <string>
#include <string_view>
#include <vector>

struct SettingWrite {
  const char* value_name;
  bool on;
};

/// The registry writes that the letters ask for, in their order. `parameter` is trimmed.
std::vector<SettingWrite> ParameterWrites(std::string_view parameter);

bool AsksForHelp(std::string_view parameter);

/// The help box's text, which repeats the parameter.
std::string ServerHelpText(std::string_view parameter);
