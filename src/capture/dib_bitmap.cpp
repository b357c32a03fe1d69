#include "capture/dib_bitmap.h"

#include <algorithm>

#include "platform/gui/dib_header.h"
#include "platform/runtime/text.h"

TDibBitmap::TDibBitmap(int width, int height) {
  CheckImageSize(width, height);
  if (width == 0 || height == 0) return;
  const BITMAPINFO info = TopDownDibHeader(width, height);
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueDc dc(CreateCompatibleDC(nullptr));
  if (!bitmap || !dc || !bits) {
    throw EOutOfResources(NotEnoughMemoryText(width, height));
  }
  previous_ = SelectObject(dc.get(), bitmap.get());
  bitmap_ = std::move(bitmap);
  dc_ = std::move(dc);
  view_ = {static_cast<Rgb*>(bits), width, height, width};
}

TDibBitmap::TDibBitmap(const PixelView& picture) : TDibBitmap(picture.width, picture.height) {
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(picture.Row(y), picture.width, view_.Row(y));
  }
}

TDibBitmap& TDibBitmap::operator=(TDibBitmap&& other) noexcept {
  if (this != &other) {
    Release();
    bitmap_ = std::move(other.bitmap_);
    dc_ = std::move(other.dc_);
    previous_ = std::exchange(other.previous_, nullptr);
    view_ = std::exchange(other.view_, {});
  }
  return *this;
}

void TDibBitmap::Release() {
  // A bitmap cannot be deleted while it is selected.
  if (dc_) SelectObject(dc_.get(), previous_);
  dc_.reset();
  bitmap_.reset();
  view_ = {};
}
