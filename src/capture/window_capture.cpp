#include "capture/window_capture.h"

#include <algorithm>

std::optional<TDibBitmap> CaptureForegroundWindow() {
  HWND window = GetForegroundWindow();
  RECT bounds;
  if (!window || !GetWindowRect(window, &bounds)) return std::nullopt;
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT shown;
  if (!IntersectRect(&shown, &bounds, &screen)) return std::nullopt;
  // From the screen, not from the window's own device context: under Wine that one gives black
  // for a window whose corner lies off the screen.
  const WindowDc desktop(nullptr);
  if (!desktop.get()) return std::nullopt;
  TDibBitmap picture(shown.right - shown.left, shown.bottom - shown.top);
  BitBlt(picture.Dc(), 0, 0, picture.Width(), picture.Height(), desktop.get(), shown.left,
         shown.top, SRCCOPY);
  GdiFlush();
  return picture;
}
