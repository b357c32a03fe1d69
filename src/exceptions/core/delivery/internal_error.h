#pragma once

// Failures of the library itself, told only to a developer: under a debugger or inside the
// development environment a short diagnosis goes to the debugger output and to a ".log" file
// beside the program, which the developer may mail to the library's support address.

#include <string>

inline constexpr char kLibraryVersion[] = "5.1.4";

/// The call stack of the calling thread as the diagnosis lists it, one line per entry; empty
/// until the library's start-up installs it.
inline std::string (*InternalErrorCallStack)() = nullptr;

/// Call inside the catch block of the failed step, named by `section`. `last_except` is the class
/// of the exception whose handling was under way, if any. Aborts and socket failures are no
/// internal errors. Never throws.
void ReportInternalError(const std::string& section, const std::string& last_except = {});

/// The path of the diagnosis file: the program's own with the extension ".log".
std::string InternalErrorFileName();
