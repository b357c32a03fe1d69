#pragma once

// The routines of the hosted web framework and of the run-time's packages that hand their
// exceptions to the library. Each is found by its symbol number in the module's embedded data,
// or else by name in its package, and spliced; a routine that is not found stays as it is.

#include <windows.h>

#include <cstdint>

/// The library's door for an exception handed over by another routine: true, the routine's own
/// handling goes on; false, the library has dealt with it. Start-up installs it.
using ExceptionManagerType = bool (*)(void* object, const void* address, std::uint8_t raiser_type,
                                      HMODULE module);
inline ExceptionManagerType WebExceptionManagerProc = nullptr;

/// Whether the library leaves the calling thread's exceptions alone. Start-up installs it.
inline bool (*WebThreadExcludedProc)() = nullptr;

/// Hands an exception of a hooked routine to the library, with the address of the last raise:
/// true, the routine's own handling goes on.
bool HandOverException(void* exception, std::uint8_t raiser_type);

void InstallFrameworkHooks();

/// Puts the library's handler into the framework controller's "OnException", unless it is there:
/// at the controller's making and again at each interception, for handlers assigned later.
void TakeOverControllerEvent();

/// Whether the controller's exception event is being handled.
bool InControllerEvent();

/// Whether the package routine of the socket library's threads was found: its threads' own
/// exception events then need no hook.
bool IndyThreadsHooked();
