#include "platform/gui/custom_control.h"

void TCustomControl::WndProc(TMessage& message) {
  if (message.Msg != WM_PAINT) {
    TWinControl::WndProc(message);
    return;
  }
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(Handle(), &paint);
  canvas_.SetHandle(dc);
  struct EndPainting {
    HWND window;
    PAINTSTRUCT& paint;
    TCanvas& canvas;
    ~EndPainting() {
      canvas.SetHandle(nullptr);
      EndPaint(window, &paint);
    }
  } end{Handle(), paint, canvas_};
  Paint();
}

void TCustomControl::Paint() {
  if (OnPaint) OnPaint(this);
}
