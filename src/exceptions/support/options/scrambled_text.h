#pragma once

// A text of the options stream: a signed 32-bit byte count, then the bytes, each XORed with a
// fixed key. This hides the texts from a casual look at the program file and protects nothing.

#include <string>
#include <string_view>

/// Appends the text's stored form. A text longer than one character whose first CR LF ends it
/// is stored without that CR LF.
void AppendScrambledText(std::string& stream, std::string_view text);

/// The text of stored bytes (without their count).
std::string UnscrambleText(std::string bytes);
