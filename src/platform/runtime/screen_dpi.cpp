#include "platform/runtime/screen_dpi.h"

#include <atomic>

#include "platform/runtime/gdi_handles.h"

int ScreenDpi() {
  // Asking the screen costs a device context; the answer holds for the session.
  static std::atomic<int> known{0};
  int dpi = known.load(std::memory_order_relaxed);
  if (dpi == 0) {
    dpi = GetDeviceCaps(WindowDc(nullptr).get(), LOGPIXELSY);
    known.store(dpi, std::memory_order_relaxed);
  }
  return dpi;
}
