#pragma once

// Reading values out of the text of an INI file, as the private-profile functions read them:
// sections and keys in any letter case, the first match wins, blanks round the value go.

#include <optional>
#include <string>
#include <string_view>

/// The value of `key` in `[section]`; nothing when either is missing.
std::optional<std::string> IniValue(std::string_view content, std::string_view section,
                                    std::string_view key);

/// What a WinCGI server tells its program in the INI file that it names first on the command line.
struct WinCgiRequest {
  std::string request_method;  // "Request Method" of [CGI]; empty: not a WinCGI request
  std::string output_file;     // "Output File" of [System]
};

WinCgiRequest ReadWinCgiRequest(std::string_view ini_content);
