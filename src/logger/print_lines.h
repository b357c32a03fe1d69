#pragma once

#include <string>

#include "platform/gui/graphics.h"
#include "platform/runtime/function_ref.h"

/// Prints `count` lines, each given by `line`, on the default printer in landscape, in the font
/// of the screen at its size in points, breaking pages as they fill. Returns once the job has
/// ended well; a failure abandons the job and is raised.
void PrintLines(int count, FunctionRef<std::string(int index)> line, const TFont& font);
