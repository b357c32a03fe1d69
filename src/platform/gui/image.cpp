#include "platform/gui/image.h"

#include <algorithm>

#include "platform/gui/dib_header.h"
#include "platform/runtime/gdi_handles.h"

TImage::TImage(TComponent* owner) : TWinControl(owner) {}

void TImage::SetPicture(const PixelView& picture) {
  picture_ = picture;
  if (AutoSize && (picture.width != Width() || picture.height != Height())) {
    SetBounds(Left(), Top(), picture.width, picture.height);
  }
  Invalidate();
}

void TImage::Paint(HDC dc, const RECT& part) {
  const RECT shown{std::max<LONG>(part.left, 0), std::max<LONG>(part.top, 0),
                   std::min<LONG>(part.right, picture_.width),
                   std::min<LONG>(part.bottom, picture_.height)};
  if (shown.left >= shown.right || shown.top >= shown.bottom) return;
  const BITMAPINFO info = TopDownDibHeader(picture_.stride, picture_.height);
  const int width = shown.right - shown.left;
  const int height = shown.bottom - shown.top;
  StretchDIBits(dc, shown.left, shown.top, width, height, shown.left, shown.top, width, height,
                picture_.pixels, &info, DIB_RGB_COLORS, SRCCOPY);
}

void TImage::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      message.Result = 1;  // the picture covers it, and flickers otherwise
      return;
    case WM_PAINT: {
      const PaintDc dc(Handle());
      if (!picture_.Empty()) Paint(dc.get(), dc.Area());
      return;
    }
    default:
      TWinControl::WndProc(message);
  }
}
