#include "logger/panel_button.h"

void TPanelButton::Paint(HDC dc) {
  RECT rect;
  GetClientRect(Handle(), &rect);  // the whole face: the panel's bevel is drawn here instead
  FillRect(dc, &rect, BackgroundBrush());
  DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  const std::string caption = Text();
  const HGDIOBJ previous = SelectObject(dc, Font().Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(Enabled() ? Font().Color() : clGray));
  DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &rect,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, previous);
}
