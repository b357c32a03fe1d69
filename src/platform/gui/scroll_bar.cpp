#include "platform/gui/scroll_bar.h"

void ShowScrollRange(HWND window, int bar, int max, UINT page, int position, UINT flags) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (GetScrollInfo(window, bar, &info) && info.nMin == 0 && info.nMax == max &&
      info.nPage == page && info.nPos == position) {
    return;
  }
  info.fMask |= flags;
  info.nMin = 0;
  info.nMax = max;
  info.nPage = page;
  info.nPos = position;
  SetScrollInfo(window, bar, &info, TRUE);
}
