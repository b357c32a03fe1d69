#include "platform/gui/panel.h"

#include "platform/runtime/gdi_handles.h"

namespace {

UINT EdgeOf(TBevelCut cut, bool inner) {
  if (cut == TBevelCut::Raised) return inner ? BDR_RAISEDINNER : BDR_RAISEDOUTER;
  return inner ? BDR_SUNKENINNER : BDR_SUNKENOUTER;
}

void DrawBevel(HDC dc, RECT& rect, TBevelCut cut, bool inner, int width) {
  if (cut == TBevelCut::None) return;
  for (int i = 0; i < width; ++i) {
    DrawEdge(dc, &rect, EdgeOf(cut, inner), BF_RECT);
    InflateRect(&rect, -1, -1);
  }
}

}  // namespace

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {}

RECT TPanel::ClientRect() const {
  RECT rect = TWinControl::ClientRect();
  int inset = BorderWidth;
  if (BevelOuter != TBevelCut::None) inset += BevelWidth;
  if (BevelInner != TBevelCut::None) inset += BevelWidth;
  InflateRect(&rect, -inset, -inset);
  return rect;
}

void TPanel::Paint(HDC dc) {
  RECT rect = TWinControl::ClientRect();
  FillRect(dc, &rect, BackgroundBrush());
  DrawBevel(dc, rect, BevelOuter, false, BevelWidth);
  InflateRect(&rect, -BorderWidth, -BorderWidth);
  DrawBevel(dc, rect, BevelInner, true, BevelWidth);
  const std::string caption = Text();
  if (!ShowCaption || caption.empty()) return;
  const HGDIOBJ previous = SelectObject(dc, Font().Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(Font().Color()));
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &rect,
            (Alignment == TTextAlignment::Center ? DT_CENTER : DT_LEFT) | DT_VCENTER |
                DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previous);
}

void TPanel::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      message.Result = 1;
      return;
    case WM_PAINT: {
      const PaintDc dc(Handle());
      Paint(dc.get());
      return;
    }
    case WM_SIZE:
      TWinControl::WndProc(message);
      Invalidate();  // the bevels move with the size
      return;
    default:
      TWinControl::WndProc(message);
  }
}
