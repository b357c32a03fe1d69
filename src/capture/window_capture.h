#pragma once
#include <optional>

#include "capture/dib_bitmap.h"

/// The foreground window as the screen shows it, frame and caption included, cut to the primary
/// screen: the screen's pixels inside the window's rectangle. Nothing when there is no foreground
/// window or it lies wholly off the screen.
std::optional<TDibBitmap> CaptureForegroundWindow();
