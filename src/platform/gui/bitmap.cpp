#include "platform/gui/bitmap.h"

#include <algorithm>

#include "platform/gui/gui_errors.h"

namespace {

constexpr int kBitsPerPixel = 24;

BITMAPINFOHEADER HeaderFor(int width, int height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = -height;  // top row first
  header.biPlanes = 1;
  header.biBitCount = kBitsPerPixel;
  header.biCompression = BI_RGB;
  header.biSizeImage = TBitmap::BytesPerRow(width) * height;
  return header;
}

}  // namespace

TBitmap::~TBitmap() {
  Release();
}

BITMAPINFOHEADER TBitmap::InfoHeader() const {
  return HeaderFor(width_, height_);
}

void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;

  UniqueBitmap bitmap;
  std::uint8_t* bits = nullptr;
  if (width > 0 && height > 0) {
    BITMAPINFO info{};
    info.bmiHeader = HeaderFor(width, height);
    void* memory = nullptr;
    bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0));
    if (!bitmap) throw EOutOfResources("Out of system resources");
    bits = static_cast<std::uint8_t*>(memory);
    std::fill_n(bits, BytesPerRow(width) * height, 0);
    GdiFlush();
    const int kept_bytes = std::min(width, width_) * 3;
    for (int y = 0; y < std::min(height, height_); ++y) {
      std::copy_n(ScanLine(y), kept_bytes, bits + y * BytesPerRow(width));
    }
  }
  if (dc_) SelectObject(dc_.get(), bitmap ? bitmap.get() : dc_previous_);
  bitmap_ = std::move(bitmap);
  bits_ = bits;
  width_ = width;
  height_ = height;
}

void TBitmap::Assign(const TBitmap& other) {
  if (&other == this) return;
  SetSize(0, 0);
  SetSize(other.width_, other.height_);
  GdiFlush();
  if (bits_) std::copy_n(other.bits_, BytesPerRow(width_) * height_, bits_);
}

std::uint8_t* TBitmap::ScanLine(int y) {
  return bits_ + static_cast<size_t>(y) * BytesPerRow(width_);
}

const std::uint8_t* TBitmap::ScanLine(int y) const {
  return bits_ + static_cast<size_t>(y) * BytesPerRow(width_);
}

TCanvas& TBitmap::Canvas() {
  if (!dc_) {
    dc_.reset(CreateCompatibleDC(nullptr));
    if (!dc_) throw EOutOfResources("Out of system resources");
    // A new device context holds a one-pixel stand-in, which goes back in before it is deleted.
    dc_previous_ = GetCurrentObject(dc_.get(), OBJ_BITMAP);
    if (bitmap_) SelectObject(dc_.get(), bitmap_.get());
    canvas_.SetHandle(dc_.get());
  }
  return canvas_;
}

void TBitmap::Release() {
  if (dc_) {
    SelectObject(dc_.get(), dc_previous_);
    dc_.reset();
  }
  bitmap_.reset();
}
