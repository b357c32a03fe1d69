#pragma once

// Every start and stop step of the library's units runs guarded, so that a failure of the library
// never stops the program.

#include <string>

#include "platform/runtime/units.h"

/// Takes the failure of a guarded step in place of the exception, inside its catch block. Empty
/// until the library's start-up installs its internal-error report here.
inline void (*SafeRunHook)(const std::string& text) = nullptr;

/// Runs one step, its faults included. When the step fails: with SafeRunHook, the hook is told
/// "<name> (Address: <the step's address in 8 hex digits>)" and EAbort ends the caller's step
/// quietly; without it, an Exception with CriticalErrorText's message is thrown.
void SafeRunUnitStep(UnitStep step, const char* name);
