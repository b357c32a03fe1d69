#pragma once

// The report texts as formatted text for the rich-edit pages: titles, rules, field names and
// values each in their colour, and nothing of the text itself read as formatting.

#include <string>
#include <string_view>

struct RtfFont {
  int charset = 0;
  std::string face;
  int size = 8;  // points
};

/// Backslashes and braces escaped, bytes above 127 written as hex escapes, every line end (CR LF,
/// a bare CR or a bare LF) a paragraph end followed by CR LF.
std::string EscapeRtf(std::string_view text);

/// A report text: line 0 teal and bold, section titles bold dark grey, rules dark grey, field names
/// black and their values dark blue.
std::string ReportTextToRtf(std::string_view text, const RtfFont& font);

/// The CPU text of the report, whose layout is fixed: register values, stack values and the dump's
/// bytes in dark blue, and the stack and dump side by side at a tab `tab_twips` from the left.
std::string CpuTextToRtf(std::string_view text, const RtfFont& font, int tab_twips);
