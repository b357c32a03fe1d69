#pragma once

#include <string>

/// The path with its short (8.3) components replaced by their long names. A path without "~" is
/// returned as it is; otherwise it is made absolute, and from the first component that cannot be
/// found on, the rest is kept as it stands.
std::string ExpandShortPath(const std::string& path);
