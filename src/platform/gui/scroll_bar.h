#pragma once
// A window's own scroll bars.
#include <windows.h>

/// Gives a window's scroll bar (SB_HORZ or SB_VERT) that range, page and position. Drawing a bar
/// costs a few milliseconds under some window systems, so one that shows them already is left
/// alone. `flags` may add SIF_DISABLENOSCROLL.
void ShowScrollRange(HWND window, int bar, int max, UINT page, int position, UINT flags = 0);
