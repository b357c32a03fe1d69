#pragma once

// Tab expansion of log lines: the text after the first TAB starts in column `width` + 1. A routine
// name too long for that is cut to `width` - 1 characters and one blank.

#include <string>
#include <string_view>

/// Tab columns beyond this are taken as this, so that a mistyped width costs no more than it.
inline constexpr int kMaxTabColumn = 1024;

/// For a line as it arrived. `margin` blanks go in front of every line.
std::string ExpandLine(std::string_view line, int margin, int width);
