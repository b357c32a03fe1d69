#pragma once
// A picture that both GDI and plain code can draw on: a 32-bit top-down DIB section, selected
// into a memory device context of its own.
#include <windows.h>

#include <utility>

#include "platform/gui/gui_errors.h"
#include "platform/gui/pixel_image.h"
#include "platform/runtime/gdi_handles.h"

class TDibBitmap {
 public:
  TDibBitmap() = default;
  /// Throws EInvalidImage for a size beyond the limits, EOutOfResources when GDI refuses.
  TDibBitmap(int width, int height);
  explicit TDibBitmap(const PixelView& picture);
  TDibBitmap(TDibBitmap&& other) noexcept { *this = std::move(other); }
  TDibBitmap& operator=(TDibBitmap&& other) noexcept;
  ~TDibBitmap() { Release(); }

  int Width() const { return view_.width; }
  int Height() const { return view_.height; }
  bool Empty() const { return view_.Empty(); }
  const PixelView& View() const { return view_; }
  HDC Dc() const { return dc_.get(); }
  HBITMAP Handle() const { return bitmap_.get(); }

  /// Lets GDI finish what it was drawing before plain code reads or writes the pixels.
  void Sync() const { GdiFlush(); }

 private:
  void Release();

  UniqueBitmap bitmap_;
  UniqueDc dc_;
  HGDIOBJ previous_ = nullptr;
  PixelView view_;
};
