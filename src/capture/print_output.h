#pragma once
#include "platform/gui/pixel_image.h"

/// Prints the output on the default printer in one job, placed by PrintTarget, with a black frame
/// of pen width 2 when `border` is set. A job that fails is aborted, and EPrinter says why.
void PrintPicture(const PixelView& output, bool landscape, bool border);
