#pragma once

#include <string>
#include <vector>

#include "platform/gui/graphics.h"

/// Prints the lines on the default printer in landscape, in the font of the screen at its size
/// in points, breaking pages as they fill. Returns once the job has ended well; a failure
/// abandons the job and is raised.
void PrintLines(const std::vector<std::string>& lines, const TFont& font);
