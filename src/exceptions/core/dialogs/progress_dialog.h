#pragma once

// The sending-progress dialog, in a thread of its own so that the sending code may block. The
// sending code talks to it only through these calls, which do nothing while there is no dialog.

#include <string>

#include "exceptions/support/options/module_settings.h"

inline constexpr unsigned kEndProgressMessage = 0x0400 + 1234;  // WM_USER + 1234

/// Starts the dialog when the options ask for one and returns once it is on the screen, or once
/// its thread has ended without it.
void StartProgressDialog(const ModuleSettings& settings, bool desktop_program);
void SetProgressStatus(const std::string& text);
void SetProgressPosition(int percent);
/// Ends the dialog and waits for its thread.
void EndProgressDialog();
bool ProgressDialogShown();
