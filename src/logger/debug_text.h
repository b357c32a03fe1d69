#pragma once

#include <string>
#include <string_view>

/// What the debug input line logs of its text: at most its first 100 characters, without the
/// line breaks in front.
std::string DebugInputText(std::string_view typed);
