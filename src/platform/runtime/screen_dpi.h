#pragma once

// Lengths given for a standard screen, on screens of more pixels to the inch. The programs and the
// report dialogs declare themselves DPI-aware, so the system scales none of their sizes for them.

/// The pixels to the inch that the programs' and dialogs' lengths are given for.
inline constexpr int kDesignDpi = 96;

/// A length given for a screen of 96 pixels to the inch, on a screen of `dpi`; rounded to the
/// nearest pixel, halves away from zero, as MulDiv does. A font's height in pixels scales so too,
/// which keeps its size in points.
constexpr int Scaled(int length, int dpi) {
  const long long product = static_cast<long long>(length) * dpi;
  const long long half = kDesignDpi / 2;
  return static_cast<int>(product >= 0 ? (product + half) / kDesignDpi
                                       : -((-product + half) / kDesignDpi));
}

/// The screen's pixels to the inch, which the system fixes for the session.
int ScreenDpi();
