#pragma once

#include "exceptions/core/dialogs/dialog_input.h"

/// Shows the report to the user, modally, in the calling thread. The switches come back as the
/// user left them; when the terminate button ended the dialog and `confirm_terminate` says no, the
/// dialog comes again. False when the dialog could not be shown: the message then went to a
/// message box.
bool ShowExceptionDialog(const ExceptionDialogInput& input, DialogSwitches& switches);
