#pragma once

// Small text routines of the library's reports and pages.

#include <string>
#include <string_view>

inline std::string IfThenText(bool flag, std::string_view when_set,
                              std::string_view otherwise = {}) {
  return std::string(flag ? when_set : otherwise);
}

/// Every run of control characters (below 32) becomes one blank; all else is kept.
std::string SingleLineText(std::string_view text);

/// The text followed by blanks up to `width` characters; a longer text comes back whole.
std::string PadText(std::string_view text, size_t width);

/// Safe to put into HTML: markup characters become entities, runs of blanks stay visible and line
/// breaks (CR LF) become <br> before their CR LF.
std::string HtmlEscape(std::string_view text);
