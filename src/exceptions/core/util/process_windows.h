#pragma once

// The top-level windows of this process, as the library's dialogs and screenshots need them.

#include <windows.h>

/// Whether the window has a button on the task bar: visible, not owned by a window of its own
/// (an owner that is a tool window counts by its owner), and no tool window unless it asks for a
/// button.
bool IsTaskbarWindow(HWND window);

/// The first top-level window of the process that has a task-bar button; null when none has.
HWND FindProcessWindow(DWORD process_id);

bool BelongsToOwnProcess(HWND window);

/// Notes this process's top-level windows, so that IsNewWindow can tell those opened since.
void TakeWindowSnapshot();
bool IsNewWindow(HWND window);

/// Restores the program's window when it is minimised, or puts its last active pop-up in front.
void BringProgramToFront();
