#pragma once
// Pictures as plain memory: what the image codecs read and write and what composition works on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/exception.h"

/// 0x00RRGGBB: the byte order of a 32-bit DIB, blue first.
using Rgb = std::uint32_t;

inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xFFFFFF;
inline constexpr Rgb kRed = 0xFF0000;

constexpr Rgb MakeRgb(unsigned red, unsigned green, unsigned blue) {
  return (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}
constexpr unsigned RedOf(Rgb colour) {
  return colour >> 16 & 0xFF;
}
constexpr unsigned GreenOf(Rgb colour) {
  return colour >> 8 & 0xFF;
}
constexpr unsigned BlueOf(Rgb colour) {
  return colour & 0xFF;
}

/// A picture file that cannot be read, or a picture too large to hold.
class EInvalidImage : public Exception {
 public:
  using Exception::Exception;
};

/// The most pixels that one picture may have: 256 MB of memory, which a 32-bit process can hold.
inline constexpr std::int64_t kMaxImagePixels = 64 * 1024 * 1024;
inline constexpr int kMaxImageSide = 65535;

/// Throws EInvalidImage unless a picture of that size may be made. 0 x 0 is allowed.
void CheckImageSize(std::int64_t width, std::int64_t height);

/// What every picture that finds no memory says.
std::string NotEnoughMemoryText(int width, int height);

/// Pixels that belong to someone else, top row first; `stride` counts pixels from row to row.
struct PixelView {
  Rgb* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;

  Rgb* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
  Rgb& At(int x, int y) const { return Row(y)[x]; }
  bool Empty() const { return width <= 0 || height <= 0; }
};

/// A picture that owns its pixels.
class PixelImage {
 public:
  PixelImage() = default;
  /// Throws EInvalidImage for a size beyond the limits above, or when there is no memory for it.
  PixelImage(int width, int height, Rgb fill = kWhite);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  PixelView View() { return {pixels_.data(), width_, height_, width_}; }
  PixelView View() const { return {const_cast<Rgb*>(pixels_.data()), width_, height_, width_}; }
  Rgb At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  Rgb& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  friend bool operator==(const PixelImage&, const PixelImage&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};
