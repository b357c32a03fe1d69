#pragma once

// A line whose first or second character is "=" carries a command for the server.

#include <optional>
#include <string_view>

/// The command of a line: what follows its "=".
std::optional<std::string_view> CommandOf(std::string_view line);

/// "Clear", in any letter case, before the command's first TAB.
bool IsClearCommand(std::string_view command);
