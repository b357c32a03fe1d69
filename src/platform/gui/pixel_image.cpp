#include "platform/gui/pixel_image.h"

#include <new>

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

std::string NotEnoughMemoryText(int width, int height) {
  return Format("Not enough memory for a picture of %d x %d pixels", width, height);
}

PixelImage::PixelImage(int width, int height, Rgb fill) {
  CheckImageSize(width, height);
  try {
    pixels_.assign(static_cast<size_t>(width) * height, fill);
  } catch (const std::bad_alloc&) {
    throw EInvalidImage(NotEnoughMemoryText(width, height));
  }
  width_ = width;
  height_ = height;
}
