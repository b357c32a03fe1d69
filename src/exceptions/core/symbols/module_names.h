#pragma once

// Module file names as the system reports them.

#include <string>
#include <string_view>

/// A name with a "?" prefix before its drive ("\\?\C:\...") from the drive letter on; any other
/// name as it stands.
std::string PlainModulePath(std::string_view name);

/// The folder of a file without its trailing "\", except at a drive's root ("C:\").
std::string ModuleFolder(std::string_view file);
