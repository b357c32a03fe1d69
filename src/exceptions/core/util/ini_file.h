#pragma once

// The library's settings files. A name without a folder lives in the Windows folder, or in the
// user's profile when that folder cannot be written; never in the current folder.

#include <string>

std::string ReadIniString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& fallback);
void WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value);
