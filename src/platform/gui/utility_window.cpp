#include "platform/gui/utility_window.h"

#include "platform/gui/application.h"
#include "platform/gui/gui_errors.h"
#include "platform/runtime/boundary.h"
#include "platform/runtime/module.h"

namespace {

constexpr char kClassName[] = "TPUtilWindow";

}  // namespace

TUtilityWindow::TUtilityWindow(Callback callback, const char* title)
    : callback_(std::move(callback)) {
  WNDCLASSA existing{};
  if (!GetClassInfoA(OwnModule(), kClassName, &existing)) {
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = WindowProc;
    window_class.hInstance = OwnModule();
    window_class.lpszClassName = kClassName;
    RegisterClassA(&window_class);
  }
  handle_ = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, title, WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, OwnModule(), this);
  if (!handle_) throw EOutOfResources("Cannot create a hidden window");
}

TUtilityWindow::~TUtilityWindow() {
  SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
  DestroyWindow(handle_);
}

LRESULT CALLBACK TUtilityWindow::WindowProc(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrA(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams));
  }
  auto* const self = reinterpret_cast<TUtilityWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!self || !self->callback_) return DefWindowProcA(window, message, wparam, lparam);
  TMessage call{message, wparam, lparam};
  bool handled = false;
  RunGuarded([&] { handled = self->callback_(call); },
             [&] {
               handled = true;
               Application().HandleException(nullptr);
             });
  return handled ? call.Result : DefWindowProcA(window, message, wparam, lparam);
}
