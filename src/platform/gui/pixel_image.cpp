#include "platform/gui/pixel_image.h"

#include "platform/runtime/text.h"

void CheckImageSize(std::int64_t width, std::int64_t height) {
  if (width < 0 || height < 0) {
    throw EInvalidImage(Format("Invalid picture size %lld x %lld", static_cast<long long>(width),
                               static_cast<long long>(height)));
  }
  if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels) {
    throw EInvalidImage(Format("The picture is too large: %lld x %lld pixels",
                               static_cast<long long>(width), static_cast<long long>(height)));
  }
}

PixelImage::PixelImage(int width, int height, Rgb fill) {
  CheckImageSize(width, height);
  pixels_.assign(static_cast<size_t>(width) * height, fill);
  width_ = width;
  height_ = height;
}

void PixelImage::SetSize(int width, int height) {
  CheckImageSize(width, height);
  pixels_.resize(static_cast<size_t>(width) * height);
  width_ = width;
  height_ = height;
}
