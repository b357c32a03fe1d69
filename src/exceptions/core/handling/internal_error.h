#pragma once

#include <string>

/// Tells of a failure of the library itself: a start or stop step, or a step of the handling
/// routine, named in `text`. Until the internal-error file and its mail are in, the text goes to
/// the debugger's output, and to the standard error of a console program.
void ReportInternalError(const std::string& text);
