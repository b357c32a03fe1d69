#include "platform/gui/scroll_box.h"

#include <algorithm>

#include "platform/gui/scroll_bar.h"

namespace {

constexpr int kLineStep = 16;

}  // namespace

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner) {}

void TScrollBox::CreateParams(CreateParameters& parameters) {
  TWinControl::CreateParams(parameters);
  parameters.style |= WS_HSCROLL | WS_VSCROLL;
}

SIZE TScrollBox::Range() const {
  SIZE range{0, 0};
  for (const TControl* child : Controls()) {
    if (!child->Visible()) continue;
    range.cx = std::max<LONG>(range.cx, child->Left() + child->Width() + position_.x);
    range.cy = std::max<LONG>(range.cy, child->Top() + child->Height() + position_.y);
  }
  return range;
}

void TScrollBox::ScrollTo(int x, int y) {
  const SIZE range = Range();
  RECT client{0, 0, 0, 0};
  if (HandleAllocated()) GetClientRect(Handle(), &client);
  const int new_x = std::clamp<int>(x, 0, std::max<int>(0, range.cx - client.right));
  const int new_y = std::clamp<int>(y, 0, std::max<int>(0, range.cy - client.bottom));
  const int dx = position_.x - new_x;
  const int dy = position_.y - new_y;
  position_ = {new_x, new_y};
  if (dx != 0 || dy != 0) {
    for (TControl* child : Controls()) {
      child->SetBounds(child->Left() + dx, child->Top() + dy, child->Width(), child->Height());
    }
  }
  if (!HandleAllocated()) return;
  ShowBar(SB_HORZ, range.cx, client.right, new_x);
  ShowBar(SB_VERT, range.cy, client.bottom, new_y);
}

void TScrollBox::ShowBar(int bar, int range, int page, int position) {
  ShowScrollRange(Handle(), bar, range > 0 ? range - 1 : 0, static_cast<UINT>(page), position);
}

void TScrollBox::Scroll(int bar, WORD request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(Handle(), bar, &info);
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP:
      position -= kLineStep;
      break;
    case SB_LINEDOWN:
      position += kLineStep;
      break;
    case SB_PAGEUP:
      position -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
      if (!Tracking) return;
      position = info.nTrackPos;
      break;
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      return;
  }
  if (bar == SB_HORZ) {
    ScrollTo(position, position_.y);
  } else {
    ScrollTo(position_.x, position);
  }
}

void TScrollBox::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_HSCROLL:
      Scroll(SB_HORZ, LOWORD(message.WParam));
      return;
    case WM_VSCROLL:
      Scroll(SB_VERT, LOWORD(message.WParam));
      return;
    default:
      TWinControl::WndProc(message);
  }
}

void TScrollBox::Resize() {
  UpdateScrollBars();
  TWinControl::Resize();
}
