#pragma once
// The picture files beside this header. The .ppm files are ImageMagick's reading of the others;
// rle4.bmp was written by tests/capture/rle4_file.py, cmyk.jpg by Pillow, ycck.jpg by ImageMagick.
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/gui/pixel_image.h"

inline std::string FixtureBytes(const std::string& name) {
  std::ifstream file(std::string(IMAGE_FIXTURES) + "/" + name, std::ios::binary);
  if (!file) throw std::runtime_error("no fixture " + name);
  return {std::istreambuf_iterator<char>(file), {}};
}

/// A binary PPM (P6) with 255 as its largest value.
inline PixelImage ReadPpm(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string magic;
  int width = 0;
  int height = 0;
  int largest = 0;
  in >> magic >> width >> height >> largest;
  in.get();
  PixelImage picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int red = in.get();
      const int green = in.get();
      picture.At(x, y) = MakeRgb(red, green, in.get());
    }
  }
  return picture;
}
