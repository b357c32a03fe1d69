#pragma once
// Pictures in files, by their extension: BMP, JPG or JPEG.
#include <string>

#include "platform/gui/pixel_image.h"

enum class TImageFileType { Unknown, Bmp, Jpeg };

TImageFileType ImageFileType(const std::string& file_name);

/// Writes the picture; a failure leaves the file that was there as it was. Throws EInOutError or
/// EInvalidImage; an unknown extension writes nothing and gives false.
bool SaveImageFile(const std::string& file_name, const PixelView& picture);

/// Throws EInOutError or EInvalidImage, saying what is wrong with the file, and for an unknown
/// extension EInvalidImage.
PixelImage ReadImageFile(const std::string& file_name);
