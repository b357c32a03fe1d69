#pragma once

#include <windows.h>

#include <string>
#include <vector>

/// Whether a name is not empty and a file of that name exists.
bool IsExistingFile(const std::string& path);

/// The size of a file, 0 when it is not found.
DWORD FileSizeOf(const std::string& path);

/// The name that the file at `index` is sent under: its entry in `names`, or its own name.
std::string NameAsSent(const std::vector<std::string>& paths, const std::vector<std::string>& names,
                       std::size_t index);
