#pragma once

// Texts are 8-bit strings in the ANSI code page. Letter case concerns A to Z only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr char kCrLf[] = "\r\n";

/// printf into a string.
[[gnu::format(gnu_printf, 1, 2)]] std::string Format(const char* format, ...);

/// Upper-case hexadecimal, padded with zeros to at least `digits`.
std::string IntToHex(std::uint64_t value, int digits);

/// Without blanks and control characters at either end.
std::string Trim(std::string_view text);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

/// Equal but for letter case.
bool SameText(std::string_view left, std::string_view right);

/// The first position at or after `from` where `part` stands in any letter case, or npos.
size_t FindText(std::string_view text, std::string_view part, size_t from = 0);

/// A whole text read as a decimal number, with optional leading blanks and sign.
std::optional<int> TryStrToInt(std::string_view text);
int StrToIntDef(std::string_view text, int default_value);
