#pragma once
// The BMP file format: pictures of 1, 4, 8, 16, 24 or 32 bits per pixel, bottom-up or top-down,
// with the Windows and the OS/2 headers, with bit-field masks, and run-length coded with 4 or 8
// bits per pixel.
#include <string>
#include <string_view>

#include "platform/gui/pixel_image.h"

/// Throws EInvalidImage, saying what is wrong, for a file that is not such a picture or that
/// ends early; nothing of the file is trusted before it has been checked against its size.
PixelImage ReadBmp(std::string_view contents);

/// A bottom-up 24-bit file.
std::string WriteBmp(const PixelView& picture);
