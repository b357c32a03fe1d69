#pragma once

// What the library's three dialogs share: the own look's frame and caption, the auto-close
// count-down and keeping the dialog in front of the program's other windows.

#include <windows.h>

#include <string>

struct FrameLook {
  bool own_look = false;   // the library's own frame and caption
  bool details = false;    // the frame of the sizable details mode
  int caption_height = 0;  // the caption metric in use
  HFONT caption_font = nullptr;
};

/// Paints frame and caption in the library's own look for WM_NCPAINT and WM_NCACTIVATE; false
/// when the own look is off and the system should paint them.
bool PaintCustomFrame(UINT message, WPARAM wparam, const std::string& caption, HWND window,
                      const FrameLook& look);

/// The caption metric of a dialog: small in the own look. Without the own look the window loses
/// its tool-window style. Top-most when asked; the height follows the caption.
int PrepareDialogWindow(HWND window, bool own_look, bool top_most);

/// Ends an untouched dialog after `seconds` as if OK were pressed; nothing for 0 or less. A key,
/// click or wheel turn anywhere in the window, its controls and pages included, starts the count
/// again. One dialog at a time: the one of the calling thread.
void StartAutoClose(HWND window, int seconds);
void StopAutoClose(HWND window);
/// A user action: the count starts again.
void ResetAutoClose();
/// Whether the message is a user action that restarts the auto-close count.
bool IsUserAction(UINT message);

/// Takes the foreground back from the program's windows that were open when the dialog came.
void StartKeepInFront(HWND window, bool top_most);
void StopKeepInFront(HWND window);
