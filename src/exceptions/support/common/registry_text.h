#pragma once

#include <windows.h>

#include <string>

/// A text value of the registry; empty when the key or the value is missing or is no text. The
/// key path may start with a backslash.
std::string ReadRegistryText(HKEY root, const std::string& key, const std::string& name);
