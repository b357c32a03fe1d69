#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

/// The number that the leading decimal digits of a server's reply form, as in "250-Hello";
/// nullopt when the reply does not start with a digit or its number has more than five digits.
std::optional<int> ReplyCode(std::string_view reply);

/// Where the first whole reply in `received` ends: after the LF of its last line, which is the
/// first line that does not go on (a line goes on when a hyphen follows its three-digit code, as
/// in "250-first"); npos while no such line has come whole.
std::size_t ReplyEnd(std::string_view received);
