#pragma once

// Tab expansion of log lines: the text after the first TAB starts in column `width` + 1. A routine
// name too long for that is cut to `width` - 1 characters and one blank.

#include <string>
#include <string_view>

/// Tab columns beyond this are taken as this, so that a mistyped width costs no more than it.
inline constexpr int kMaxTabColumn = 1024;

/// For a line as it arrived. `margin` blanks go in front of every line.
std::string ExpandLine(std::string_view line, int margin, int width);

/// For a line of the log window, which was expanded when it was shown: a further TAB in it
/// belongs to the message, so the line is padded there only when that needs no cut.
std::string LayOutShownLine(std::string_view line, int margin, int width);
