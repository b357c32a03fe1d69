#pragma once

// No C++ exception may leave a callback of the system or a routine called by another module. Such
// code runs inside one of these boundaries, which also translate its faults (see fault_frame.h).
// They stay out of line: the reporting library tells them apart by their addresses.

#include <windows.h>

#include "platform/runtime/function_ref.h"

/// Runs `body`; when an exception leaves it, runs `on_exception` inside the catch block and
/// returns false. A failure of `on_exception` itself is dropped.
bool RunGuarded(FunctionRef<void()> body, FunctionRef<void()> on_exception);

/// Runs `body` for a caller that expects a status code: S_OK, or E_UNEXPECTED for an exception.
HRESULT SafeCall(FunctionRef<void()> body);

/// Runs all the work of a thread or of the program. An exception that leaves `body` counts as
/// unhandled, and the result is false.
bool RunOutermost(FunctionRef<void()> body);

/// Hands an exception that nothing caught to ExceptProc; shows its message when there is none, or
/// when ExceptProc leaves it to the run-time.
void ShowUnhandled(void* object, const void* address, const char* message);

/// ShowUnhandled for the exception of the enclosing catch block. An EAbort shows nothing.
void ShowCurrentAsUnhandled();
