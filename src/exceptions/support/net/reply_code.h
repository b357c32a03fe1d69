#pragma once

#include <optional>
#include <string_view>

/// The number that the leading decimal digits of a server's reply form, as in "250-Hello";
/// nullopt when the reply does not start with a digit or its number has more than five digits.
std::optional<int> ReplyCode(std::string_view reply);
