#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/gui/graphics.h"
#include "platform/runtime/gdi_handles.h"

/// A picture in memory: a 24-bit device-independent bitmap, rows top first, each row padded to
/// four bytes, pixels in blue, green, red order. Its pixels are reached through ScanLine and
/// through its canvas, which draws into the same memory.
class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(int width, int height) { SetSize(width, height); }
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;
  ~TBitmap();

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  /// Keeps the pixels that the new size still holds; new ones are black. Throws EOutOfResources
  /// when the system has no room for the bitmap.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }

  /// Becomes a copy of the other bitmap, size and pixels.
  void Assign(const TBitmap& other);

  /// The bytes of row y. Valid until the size changes; call GdiFlush after drawing on the canvas
  /// and before reading here.
  std::uint8_t* ScanLine(int y);
  const std::uint8_t* ScanLine(int y) const;
  static int BytesPerRow(int width) { return (width * 3 + 3) & ~3; }

  /// Draws into the bitmap, at any size; its pen, brush and font stay.
  TCanvas& Canvas();

  /// The bitmap's GDI handle; the bitmap keeps it.
  HBITMAP Handle() const { return bitmap_.get(); }

  /// The header that describes the pixels.
  BITMAPINFOHEADER InfoHeader() const;

 private:
  void Release();

  int width_ = 0;
  int height_ = 0;
  UniqueBitmap bitmap_;
  std::uint8_t* bits_ = nullptr;
  UniqueDc dc_;
  HGDIOBJ dc_previous_ = nullptr;
  TCanvas canvas_;
};
