#pragma once

// The program-wide cursor. While it is anything but Default it stands over every window of the
// program; Default gives each window its own cursor back.

enum class TCursor { Default, Arrow, HourGlass, HSplit, VSplit, SizeWE, SizeNS, Cross };

TCursor ScreenCursor();

/// Takes effect at once, also when the mouse does not move.
void SetScreenCursor(TCursor cursor);

/// For a window procedure's WM_SETCURSOR: true when it set the program-wide cursor.
bool ApplyScreenCursor();

/// The system cursor for a kind; Default gives the arrow.
void ShowCursorShape(TCursor cursor);
