#include "capture/zr_mag.h"

#include "capture/capture_checks.h"
#include "capture/composition.h"
#include "capture/screen_scale.h"
#include "capture/zr_capt.h"
#include "platform/gui/application.h"
#include "platform/runtime/scope_exit.h"

namespace {

// Sizes for a 96-DPI screen, scaled to the screen's. The picture itself is never scaled: it
// shows the screen's own pixels enlarged by the chosen factor.
constexpr int kStartSize = 150;  // of the picture
constexpr POINT kOffsetFromForm{8, 28};
constexpr SIZE kMinimumTrack{158, 177};
constexpr SIZE kMaximumTrack{350, 350};
constexpr int kSnapshotDelay = 100;  // ms for the screen to repaint without the magnifier
constexpr int kSnapshotDrop = 20;    // the snapshot is shown from below the pointer
constexpr int kCrosshairWidth = 1;

int RoundedDivision(int a, int b) {
  return (2 * a + b) / (2 * b);
}

/// Pushes a rectangle back onto the primary screen.
RECT OnScreen(RECT rect) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  if (rect.left < 0) OffsetRect(&rect, -rect.left, 0);
  if (rect.top < 0) OffsetRect(&rect, 0, -rect.top);
  if (rect.right > width) OffsetRect(&rect, width - rect.right, 0);
  if (rect.bottom > height) OffsetRect(&rect, 0, height - rect.bottom);
  return rect;
}

}  // namespace

TZrMagHost::TZrMagHost(TForm* owner, TTimer& timer) : TForm(owner), owner_(*owner), timer_(timer) {
  BorderStyle = TBorderStyle::ToolWindow;
  SetText("");
  SetVisible(false);
}

void TZrMagHost::CreateParams(CreateParameters& parameters) {
  TForm::CreateParams(parameters);
  parameters.parent = owner_.Handle();
}

void TZrMagHost::WndProc(TMessage& message) {
  TForm::WndProc(message);
  switch (message.Msg) {
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(message.LParam);
      limits->ptMinTrackSize = {Scaled(kMinimumTrack.cx), Scaled(kMinimumTrack.cy)};
      limits->ptMaxTrackSize = {Scaled(kMaximumTrack.cx), Scaled(kMaximumTrack.cy)};
      break;
    }
    case WM_ENTERSIZEMOVE:
      timer_.SetEnabled(false);
      break;
    case WM_EXITSIZEMOVE:
      timer_.SetEnabled(true);
      break;
    default:
      break;
  }
}

TZrMag::TZrMag(TfZrCapt* owner) : TPanel(owner), form_(*owner) {
  Assert(owner != nullptr, kAssertionFailure, kCaptureSource);
  Assert(form_.MagMenu().Items().Count() == 5, kAssertionFailure, kCaptureSource);
  host_ = new TZrMagHost(owner, form_.MagTimer());
  host_->OnCloseQuery = [this](TObject*, bool& can_close) {
    can_close = false;
    if (OnHostClose) OnHostClose();
  };
  host_->AfterConstruction();
  const int side = Scaled(kStartSize);
  host_->SetBounds(owner->Left() + Scaled(kOffsetFromForm.x),
                   owner->Top() + Scaled(kOffsetFromForm.y), side, side);
  // By the frame that the window has: the system's estimate of a tool window's frame may be a
  // few pixels off.
  RECT outer, client;
  GetWindowRect(host_->Handle(), &outer);
  GetClientRect(host_->Handle(), &client);
  host_->SetBounds(host_->Left(), host_->Top(), side + (outer.right - outer.left) - client.right,
                   side + (outer.bottom - outer.top) - client.bottom);
  BevelOuter = TBevelCut::None;
  SetAlign(TAlign::Client);
  PopupMenu = &form_.MagMenu();
  SetParent(host_);
  picture_ = new TImage(this);
  picture_->AutoSize = false;
  picture_->SetAlign(TAlign::Client);
  picture_->PopupMenu = &form_.MagMenu();
  picture_->SetParent(this);
  form_.MagTimer().SetEnabled(true);
  last_pos_ = {-1, -1};
  Resize();
}

TZrMag::~TZrMag() {
  form_.MagTimer().SetEnabled(false);
  form_.MagTimer().SetInterval(0);
}

void TZrMag::ShowFloating(bool on) {
  host_->SetVisible(on);
  if (on) {
    ShowWindow(host_->Handle(), SW_SHOWNOACTIVATE);
    last_pos_ = {-1, -1};  // paints at once
  }
}

void TZrMag::KeepAboveOwner() {
  if (!host_->Visible()) return;
  SetWindowPos(host_->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TZrMag::Resize() {
  TPanel::Resize();
  if (!host_ || !picture_) return;
  const int width = std::max(1, picture_->Width());
  const int height = std::max(1, picture_->Height());
  if (shown_.Width() == width && shown_.Height() == height) return;
  shown_ = TDibBitmap(width, height);
  picture_->SetPicture(shown_.View());
  last_pos_ = {-1, -1};
}

void TZrMag::Refresh() {
  POINT pointer;
  GetCursorPos(&pointer);
  if (IsIconic(form_.Handle()) || !host_->Visible() || shown_.Empty()) return;
  if (pointer.x == last_pos_.x && pointer.y == last_pos_.y) return;
  last_pos_ = pointer;
  RECT host;
  GetWindowRect(host_->Handle(), &host);
  RECT inner;  // the picture's part of the window, on the screen
  GetClientRect(host_->Handle(), &inner);
  MapWindowPoints(host_->Handle(), nullptr, reinterpret_cast<POINT*>(&inner), 2);
  if (PtInRect(&inner, pointer)) {
    CopySnapshot(pointer, host);
  } else {
    screen_.reset();
    CopyScreen(pointer, host);
  }
  if (form_.Crosshairs) DrawCrosshairs();
  // No message is handled here: the timer also ticks inside a menu's loop, whose input that
  // would take away.
  picture_->Invalidate();
}

void TZrMag::CopyScreen(POINT pointer, const RECT&) {
  const int half_width = RoundedDivision(shown_.Width(), form_.MagZoom);
  const int half_height = RoundedDivision(shown_.Height(), form_.MagZoom);
  const RECT source = OnScreen({pointer.x - half_width, pointer.y - half_height,
                                pointer.x + half_width, pointer.y + half_height});
  const WindowDc screen(nullptr);
  SetStretchBltMode(shown_.Dc(), COLORONCOLOR);
  StretchBlt(shown_.Dc(), 0, 0, shown_.Width(), shown_.Height(), screen.get(), source.left,
             source.top, source.right - source.left, source.bottom - source.top, SRCCOPY);
  shown_.Sync();
}

const TDibBitmap& TZrMag::TakeSnapshot(const RECT& host) {
  TDibBitmap snapshot(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  SetWindowPos(host_->Handle(), nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOZORDER);
  const ScopeExit show_again([&] {
    SetWindowPos(host_->Handle(), HWND_TOP, host.left, host.top, host.right - host.left,
                 host.bottom - host.top, SWP_SHOWWINDOW);
  });
  Sleep(kSnapshotDelay);
  const WindowDc screen(nullptr);
  BitBlt(snapshot.Dc(), 0, 0, snapshot.Width(), snapshot.Height(), screen.get(), 0, 0, SRCCOPY);
  snapshot.Sync();
  return screen_.emplace(std::move(snapshot));
}

void TZrMag::CopySnapshot(POINT pointer, const RECT& host) {
  form_.MagTimer().SetEnabled(false);
  const ScopeExit restart([this] { form_.MagTimer().SetEnabled(true); });
  const TDibBitmap& snapshot = screen_ ? *screen_ : TakeSnapshot(host);
  const int half_width = RoundedDivision(shown_.Width(), form_.MagZoom);
  const int half_height = RoundedDivision(shown_.Height(), form_.MagZoom);
  SetStretchBltMode(shown_.Dc(), COLORONCOLOR);
  StretchBlt(shown_.Dc(), 0, 0, shown_.Width(), shown_.Height(), snapshot.Dc(), pointer.x,
             pointer.y + Scaled(kSnapshotDrop), 2 * half_width,
             2 * half_height - Scaled(kSnapshotDrop), SRCCOPY);
  shown_.Sync();
}

void TZrMag::DrawCrosshairs() {
  const int qx = (shown_.Width() + 3) / 4;
  const int qy = (shown_.Height() + 3) / 4;
  const int pen = Scaled(kCrosshairWidth);
  for (int offset = 0; offset < pen; ++offset) {
    DrawLine(shown_.View(), {qx, 2 * qy + offset}, {3 * qx, 2 * qy + offset}, kBlack);
    DrawLine(shown_.View(), {2 * qx + offset, qy}, {2 * qx + offset, 3 * qy}, kBlack);
  }
}
