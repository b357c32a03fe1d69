#pragma once

#include <string>

/// Makes sure that the library can use the file `path`: written, or only read with `read_only`.
/// When it cannot, the file's name is tried in the folder "OstrelLog" of the user's profile (with
/// `per_program`, in its sub-folder named after the program), which is created when needed. True
/// when a usable place was found; `path` then names it. False leaves `path` as it was.
bool EnsureLogPathWritable(std::string& path, bool per_program, bool read_only);
