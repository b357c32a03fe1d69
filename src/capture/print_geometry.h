#pragma once
// Where on the printed page the output goes.
#include "capture/zr_rect.h"

struct TPrintPage {
  TSize page;    // the physical page in device pixels, in the chosen orientation
  TSize screen;  // the primary screen in pixels
  bool landscape = false;
};

inline constexpr int kPrintMargin = 50;

/// The output scaled from the screen to the page: by page height over screen height in landscape,
/// by page width over screen width in portrait (1.25 times that for outputs narrower than four
/// fifths of the screen), minus a fixed allowance at the right and bottom. When that rectangle
/// leaves the page or changes the output's proportions by more than a tenth, the scaled size is
/// put at (margin, margin) instead, shrunk in proportion until it fits inside the margins.
/// Empty for an empty output or a page too small for the margins.
TZrRect PrintTarget(TSize output, const TPrintPage& page);
