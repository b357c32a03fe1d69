#pragma once

// The small routines that the programs' own units share: the error box, debugger output, and
// number, rectangle, cursor, window and mail helpers.

#include <windows.h>

#include <string>

#include "shared/zr_text.h"

/// A development environment that hosts the code, or null. Neither program sets it; while it is
/// set, the error box marks its texts with "$" and Cancel ends the process at once with 123.
inline void* DesignHost = nullptr;

bool IsDesigning();

/// The failure display of the programs' own code: a top-most box captioned "Kelmar" with OK and
/// Cancel. OK returns. Cancel ends the program through its units' shut-down with exit code 0;
/// during that shut-down it goes on with the units that are still running and starts nothing
/// again.
void ErrorBox(const std::string& text);

/// One line to the debugger: see DebugLine.
void DebugOut(const std::string& routine, const std::string& message);

/// "ltRB=(%4d,%4d,%4d,%4d)" of left, top, right and bottom.
std::string RectToStr(const RECT& rect);

inline int IMax(int a, int b) {
  return a > b ? a : b;
}
inline int IMin(int a, int b) {
  return a < b ? a : b;
}

/// The busy-cursor nesting count; it never goes below 0.
inline int ClockCnt = 0;

/// Lowers ClockCnt (to 0 when `force`), writes a debug line about it, and gives the default
/// cursor back when it reaches 0. Returns the new count.
int RestoreCursor(const std::string& caller, bool force);

/// The running program's folder, without a trailing backslash.
std::string ExeDir();

/// Whether this is Windows 95, 98 or Me.
bool IsWin9x();

/// Keeps a window above all others, or no longer; position and size stay.
void SetTopMost(HWND window, bool on);

void Beep();

class TWinControl;

/// Both corners of a rectangle in the control's client area, on the screen; the empty rectangle
/// when there is no control or it has no window yet.
RECT ClientRectToScreen(const RECT& rect, TWinControl* control);
