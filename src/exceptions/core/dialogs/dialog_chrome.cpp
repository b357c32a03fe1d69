#include "exceptions/core/dialogs/dialog_chrome.h"

#include <algorithm>
#include <cmath>

#include "exceptions/core/dialogs/dialog_fonts.h"
#include "exceptions/core/dialogs/dialog_layout.h"
#include "exceptions/core/util/process_windows.h"
#include "platform/runtime/gdi_handles.h"
#include "platform/runtime/screen_dpi.h"

namespace {

constexpr UINT_PTR kAutoCloseTimer = 2;
constexpr UINT kAutoCloseTick = 1000;
constexpr UINT_PTR kKeepInFrontTimer = 3;
constexpr UINT kKeepInFrontTick = 10;
constexpr double kDarkening = 0.96;
constexpr int kCaptionStep = 5;
constexpr int kTemplateCaptionHeight = 18;  // pixels of a 96-DPI screen

struct FrameColours {
  COLORREF frame, border, caption;
};
constexpr FrameColours kActive{RGB(64, 64, 64), RGB(128, 128, 128), RGB(130, 156, 194)};
constexpr FrameColours kInactive{RGB(48, 48, 48), RGB(96, 96, 96), RGB(151, 151, 151)};

using UniqueHook = Unique<HHOOK, UnhookWindowsHookEx>;

int auto_close_seconds = 0;
int auto_close_count = 0;
HWND auto_close_window = nullptr;
UniqueHook input_watch;
bool frame_active = true;
bool kept_top_most = false;

void CALLBACK AutoCloseTick(HWND window, UINT, UINT_PTR, DWORD) {
  if (++auto_close_count >= auto_close_seconds) {
    auto_close_count = 0;
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
}

/// Sees every message that the dialog's message loop takes, before the control that has the
/// focus does: keys and wheel turns go to that control, not to the dialog's procedure.
LRESULT CALLBACK WatchDialogInput(int code, WPARAM wparam, LPARAM lparam) {
  const auto* message = reinterpret_cast<const MSG*>(lparam);
  if (code >= 0 && IsUserAction(message->message) &&
      (message->hwnd == auto_close_window || IsChild(auto_close_window, message->hwnd))) {
    ResetAutoClose();
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

void CALLBACK KeepInFrontTick(HWND window, UINT, UINT_PTR, DWORD) {
  HWND foreground = GetForegroundWindow();
  if (kept_top_most || !foreground || foreground == window) return;
  if (BelongsToOwnProcess(foreground) && !IsNewWindow(foreground)) SetForegroundWindow(window);
}

BYTE Darker(BYTE value) {
  return static_cast<BYTE>(std::min(255L, std::lround(value * kDarkening)));
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  UniqueBrush brush(CreateSolidBrush(colour));
  FillRect(dc, &r, brush.get());
}

void Frame(HDC dc, const RECT& r, COLORREF colour) {
  UniqueBrush brush(CreateSolidBrush(colour));
  FrameRect(dc, &r, brush.get());
}

/// Where the system looks for the close box, in window coordinates: the caption's right end,
/// just above the client area.
RECT CloseBox(HWND window, int caption_height) {
  const bool tool = GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW;
  const int width = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
  const int height = GetSystemMetrics(tool ? SM_CYSMSIZE : SM_CYSIZE);
  RECT outer, client;
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -outer.left, -outer.top);
  const int top = client.top - caption_height;
  return {client.right - width, top + 2, client.right - 2, top + height - 2};
}

}  // namespace

bool PaintCustomFrame(UINT message, WPARAM wparam, const std::string& caption, HWND window,
                      const FrameLook& look) {
  if (!look.own_look) return false;
  if (message == WM_NCACTIVATE) frame_active = wparam != 0;
  const FrameColours& colours = frame_active ? kActive : kInactive;
  RECT outer;
  GetWindowRect(window, &outer);
  OffsetRect(&outer, -outer.left, -outer.top);
  const int fx = GetSystemMetrics(SM_CXFRAME) - 1, fy = GetSystemMetrics(SM_CYFRAME) - 1;
  RECT inner = outer;
  InflateRect(&inner, -fx, -fy);
  WindowDc dc(window, WindowDc::Area::Whole);
  RECT band{inner.left, inner.top, inner.right, inner.top + look.caption_height};
  const int rounds = (band.bottom - band.top) / kCaptionStep;
  BYTE r = GetRValue(colours.caption), g = GetGValue(colours.caption),
       b = GetBValue(colours.caption);
  RECT shade = band;
  for (int i = 0; i < std::max(rounds, 1); ++i) {
    r = Darker(r), g = Darker(g), b = Darker(b);
    Fill(dc.get(), shade, RGB(r, g, b));
    shade.top += 2;
    shade.bottom -= 2;
    if (shade.top >= shade.bottom) break;
  }
  // The border strips between the outer line and the inner rectangle.
  const RECT strips[] = {{outer.left + 1, outer.top + 1, outer.right - 1, inner.top},
                         {outer.left + 1, inner.bottom, outer.right - 1, outer.bottom - 1},
                         {outer.left + 1, inner.top, inner.left, inner.bottom},
                         {inner.right, inner.top, outer.right - 1, inner.bottom}};
  for (const RECT& strip : strips) Fill(dc.get(), strip, colours.border);
  Frame(dc.get(), outer, colours.frame);
  RECT caption_box{inner.left, inner.top, inner.right, band.bottom + (look.details ? 1 : 0)};
  Frame(dc.get(), caption_box, colours.frame);
  if (look.details) Frame(dc.get(), inner, colours.frame);
  Selection font(dc.get(),
                 look.caption_font ? look.caption_font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc.get(), TRANSPARENT);
  RECT text = band;
  text.left += 4;
  if (GetWindowLongA(window, GWL_STYLE) & WS_SYSMENU) {
    RECT close = CloseBox(window, look.caption_height);
    DrawFrameControl(dc.get(), &close, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    text.right = close.left;
  }
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  if (frame_active) {
    RECT shadow = text;
    OffsetRect(&shadow, 1, 0);
    SetTextColor(dc.get(), RGB(34, 34, 34));
    DrawTextA(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &shadow, format);
    SetTextColor(dc.get(), RGB(255, 255, 255));
  } else {
    SetTextColor(dc.get(), RGB(224, 224, 224));
  }
  DrawTextA(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &text, format);
  return true;
}

int PrepareDialogWindow(HWND window, bool own_look, bool top_most) {
  SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
  int caption = GetSystemMetrics(SM_CYSMCAPTION);
  if (!own_look) {
    SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) & ~WS_EX_TOOLWINDOW);
    caption = GetSystemMetrics(SM_CYCAPTION);
  }
  if (top_most) SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  RECT r;
  GetWindowRect(window, &r);
  SetWindowPos(window, nullptr, 0, 0, r.right - r.left,
               caption + (r.bottom - r.top) - Scaled(kTemplateCaptionHeight, ScreenDpi()),
               SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
  return caption;
}

void StartAutoClose(HWND window, int seconds) {
  auto_close_seconds = seconds;
  auto_close_count = 0;
  if (seconds <= 0) return;
  auto_close_window = window;
  SetTimer(window, kAutoCloseTimer, kAutoCloseTick, AutoCloseTick);
  input_watch.reset(
      SetWindowsHookExA(WH_MSGFILTER, WatchDialogInput, nullptr, GetCurrentThreadId()));
}

void StopAutoClose(HWND window) {
  if (auto_close_seconds > 0) KillTimer(window, kAutoCloseTimer);
  input_watch.reset();
  auto_close_window = nullptr;
  auto_close_seconds = 0;
}

void ResetAutoClose() {
  auto_close_count = 0;
}

bool IsUserAction(UINT message) {
  switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_SYSKEYDOWN:
    case WM_NOTIFY:
    case WM_COMMAND:
      return true;
    default:
      return false;
  }
}

void StartKeepInFront(HWND window, bool top_most) {
  TakeWindowSnapshot();
  kept_top_most = top_most;
  SetTimer(window, kKeepInFrontTimer, kKeepInFrontTick, KeepInFrontTick);
}

void StopKeepInFront(HWND window) {
  KillTimer(window, kKeepInFrontTimer);
}
