#pragma once

// The header that describes a 32-bit top-down device-independent picture to GDI.

#include <windows.h>

/// `row_width` pixels to a row (a picture's stride), `height` rows from the top down, no palette.
inline BITMAPINFO TopDownDibHeader(int row_width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = row_width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}
