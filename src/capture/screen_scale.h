#pragma once
// capture declares itself DPI-aware: the system scales none of its sizes for it. Its sizes are
// given in pixels of a screen of 96 pixels to the inch and scaled to the screen's.
#include "platform/runtime/screen_dpi.h"

/// A length given for a 96-DPI screen, on this one.
inline int Scaled(int length) {
  return Scaled(length, ScreenDpi());
}
