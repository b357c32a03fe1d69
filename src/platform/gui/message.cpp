#include "platform/gui/message.h"

TShiftState MouseShiftState(WPARAM key_flags) {
  TShiftState state;
  if (key_flags & MK_SHIFT) state.bits |= TShiftState::Shift;
  if (key_flags & MK_CONTROL) state.bits |= TShiftState::Ctrl;
  if (key_flags & MK_LBUTTON) state.bits |= TShiftState::Left;
  if (key_flags & MK_RBUTTON) state.bits |= TShiftState::Right;
  if (key_flags & MK_MBUTTON) state.bits |= TShiftState::Middle;
  if (GetKeyState(VK_MENU) < 0) state.bits |= TShiftState::Alt;
  return state;
}

TShiftState KeyboardShiftState() {
  TShiftState state;
  if (GetKeyState(VK_SHIFT) < 0) state.bits |= TShiftState::Shift;
  if (GetKeyState(VK_CONTROL) < 0) state.bits |= TShiftState::Ctrl;
  if (GetKeyState(VK_MENU) < 0) state.bits |= TShiftState::Alt;
  return state;
}

COLORREF ColorToRGB(TColor color) {
  return (color & kSystemColor) ? GetSysColor(static_cast<int>(color & ~kSystemColor)) : color;
}
