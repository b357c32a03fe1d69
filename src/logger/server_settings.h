#pragma once

// The server's settings at start-up, and the letters that change them.

#include <string>

/// Writes the values that a first run needs, unless the key exists.
void WriteFirstRunValues();

/// Stores the running program's path as the command line that clients start the server with.
void StoreLogPath();

/// Applies the letters of a parameter to the registry, and shows the help for a "?".
void ApplyServerParameter(const std::string& parameter);
