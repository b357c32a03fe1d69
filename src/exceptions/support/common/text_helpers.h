#pragma once

// Case-sensitive text helpers. Positions count from 1, and 0 stands for "not found".

#include <string>
#include <string_view>
#include <vector>

/// The first position at or after `from` where `part` occurs in `text`; 0 when it does not, and for
/// an empty `part`.
size_t FindInText(std::string_view part, std::string_view text, size_t from = 1);

/// Every occurrence of `old_part` replaced by `new_part`, left to right and without overlap. Only
/// the text up to its first NUL takes part, and the result ends there. An empty `old_part` replaces
/// nothing.
std::string ReplaceAll(std::string_view text, std::string_view old_part, std::string_view new_part);

/// The lines of a text that are separated by CR LF. A final CR LF is followed by an empty line,
/// and the empty text is one empty line.
std::vector<std::string> SplitLines(std::string_view text);

/// Splits at any of the `separators`, trimming each item. Leading separators are skipped; between
/// two separators even an empty item counts, but after the last one only a non-empty rest does.
std::vector<std::string> SplitByCharSet(std::string_view separators, std::string_view text);
