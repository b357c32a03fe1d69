#include "platform/gui/screen_cursor.h"

#include <windows.h>

namespace {

TCursor screen_cursor = TCursor::Default;

const char* SystemCursorName(TCursor cursor) {
  switch (cursor) {
    case TCursor::HourGlass:
      return IDC_WAIT;
    case TCursor::HSplit:
    case TCursor::SizeWE:
      return IDC_SIZEWE;
    case TCursor::VSplit:
    case TCursor::SizeNS:
      return IDC_SIZENS;
    case TCursor::Cross:
      return IDC_CROSS;
    case TCursor::Default:
    case TCursor::Arrow:
      break;
  }
  return IDC_ARROW;
}

}  // namespace

TCursor ScreenCursor() {
  return screen_cursor;
}

void SetScreenCursor(TCursor cursor) {
  screen_cursor = cursor;
  ShowCursorShape(cursor);
}

bool ApplyScreenCursor() {
  if (screen_cursor == TCursor::Default) return false;
  ShowCursorShape(screen_cursor);
  return true;
}

void ShowCursorShape(TCursor cursor) {
  SetCursor(LoadCursorA(nullptr, SystemCursorName(cursor)));
}
