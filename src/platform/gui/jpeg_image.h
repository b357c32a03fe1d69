#pragma once
// JPEG pictures, through libjpeg. Its failures become EInvalidImage; none ends the process.
#include <string>
#include <string_view>

#include "platform/gui/pixel_image.h"

/// Reads grey, colour (also CMYK and YCCK) and progressive files at full size; writes 24-bit
/// colour, baseline.
class TJPEGImage {
 public:
  static constexpr int kDefaultQuality = 90;

  /// Replaces the picture. Throws EInvalidImage for a file that is damaged, cut short, too
  /// large or in a colour space that has no RGB form; the picture then stays as it was.
  void LoadFromBytes(std::string_view file);
  std::string SaveToBytes() const;

  void Assign(const PixelView& picture);
  const PixelImage& Bitmap() const { return picture_; }

  int CompressionQuality = kDefaultQuality;

 private:
  PixelImage picture_;
};
