#include "capture/window_capture.h"

#include <algorithm>

std::optional<TDibBitmap> CaptureForegroundWindow() {
  HWND window = GetForegroundWindow();
  RECT bounds;
  if (!window || !GetWindowRect(window, &bounds)) return std::nullopt;
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT shown;
  if (!IntersectRect(&shown, &bounds, &screen)) return std::nullopt;
  const WindowDc source(window, WindowDc::Area::Whole);
  if (!source.get()) return std::nullopt;
  TDibBitmap picture(shown.right - shown.left, shown.bottom - shown.top);
  // The window's own device context starts at its top-left corner, wherever that is.
  BitBlt(picture.Dc(), 0, 0, picture.Width(), picture.Height(), source.get(),
         shown.left - bounds.left, shown.top - bounds.top, SRCCOPY);
  GdiFlush();
  return picture;
}
