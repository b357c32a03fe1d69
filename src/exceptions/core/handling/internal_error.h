#pragma once

// The library's own failures, told to a developer through the internal-error report.

#include <string>

struct Handling;

/// A failed start or stop step, named in `text`. Call inside the catch block.
void ReportInternalError(const std::string& text);

/// A failed step of the handling routine, named by its section number. Call inside the catch
/// block.
void ReportHandlingFailure(const Handling& handling);

/// Gives the internal-error report the call stack of the thread that failed.
void InstallInternalErrorCallStack();

/// The call stack text of the calling thread, one line per entry: number, address, module and,
/// for a named entry, unit, class, procedure and line.
std::string CurrentCallStackText();
