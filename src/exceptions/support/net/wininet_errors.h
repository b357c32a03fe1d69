#pragma once

#include <string_view>

/// The text that goes with an error code of the Internet functions, or empty for a code that the
/// table does not know.
std::string_view WinINetErrorTableText(long code);
