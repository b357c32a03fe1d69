#pragma once

#include <string>

#include "exceptions/support/options/module_settings.h"

/// Whether the user is to be asked for the steps that led to the error: when the options ask
/// for it, the program has a desktop, the error is new and the report goes somewhere.
bool WantsStepsToReproduce(const ModuleSettings& settings, bool desktop_program, bool duplicate,
                           bool sending);

/// Asks for the steps, modally; the trimmed text, also when the dialog was closed or timed out.
std::string ShowRequestDialog(const ModuleSettings& settings);
