#pragma once

#include <string_view>

/// Puts the text on the clipboard in place of what was there. False when the clipboard refused.
bool CopyTextToClipboard(std::string_view text);
