#pragma once

// The command-line switches of a program that logs. They override the registry.

#include <string>
#include <string_view>

#include "platform/runtime/function_ref.h"

/// Scans one parameter from the left: "/L" switches logging on, "/l" off, "?" asks for the help,
/// and "-" skips to the next blank within the parameter. Everything else is ignored.
void ApplyClientParameter(std::string_view parameter, bool& log_on, FunctionRef<void()> show_help);

std::string ClientHelpText();
