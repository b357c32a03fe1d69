#pragma once

// The registry of the program's threads, filled by hooks of kernel32's CreateThread,
// ResumeThread and ExitThread. Start-up routes the program's calls of those routines here; each
// hook calls the system's routine in the end, whether the registry runs or not.

#include <windows.h>

#include "exceptions/core/threads/threads_list.h"
#include "exceptions/core/util/stack_limits.h"
#include "platform/runtime/thread.h"

/// The library's own threads derive from this class. They are never registered.
class TLibraryThread : public TThread {};

/// Starts the registry with the record of the calling thread, the main thread; the hooks then
/// register. Throws EOSError when the system refuses.
void StartThreadRegistry();

/// The hooks stop registering; the registry is freed once no hook uses it any more.
void StopThreadRegistry();

/// The live registry, or null when it does not run.
TOstrelThreadsList* ThreadRegistry();

/// Registers the new thread unless it is one of the library's own. Creation flags are passed on;
/// the thread is resumed here unless the caller asked for CREATE_SUSPENDED.
HANDLE WINAPI HookedCreateThread(SECURITY_ATTRIBUTES* security, SIZE_T stack_size,
                                 LPTHREAD_START_ROUTINE start_routine, void* parameter,
                                 DWORD creation_flags, DWORD* thread_id_out);

/// The start routines of the C run-time's two thread starts.
using CrtThreadRoutine = unsigned(__stdcall*)(void* argument);
using CrtPlainRoutine = void(__cdecl*)(void* argument);

/// The module of the C run-time that the programs link.
inline constexpr char kCrtModule[] = "msvcrt.dll";

/// The C run-time's thread starts, registered as CreateThread registers: the run-time creates
/// its threads through imports of its own, which no redirection of the program's reaches.
/// _beginthread's thread registers itself before its work, with its creator's stack, since the
/// run-time starts it at once.
uintptr_t __cdecl HookedBeginThreadEx(void* security, unsigned stack_size,
                                      CrtThreadRoutine start_routine, void* argument,
                                      unsigned creation_flags, unsigned* thread_id_out);
uintptr_t __cdecl HookedBeginThread(CrtPlainRoutine start_routine, unsigned stack_size,
                                    void* argument);

/// Notes who resumed the thread and keeps a copy of that thread's stack, unless the caller is
/// suspending threads for a handling.
DWORD WINAPI HookedResumeThread(HANDLE thread);

[[noreturn]] void WINAPI HookedExitThread(DWORD exit_code);

/// Runs inside the catch block of an exception that leaves the Execute of a TThread, on that
/// thread, before the exception goes on to the thread's last-chance frame. It is given that
/// exception's thrown value and the address of its raise. Start-up sets it.
inline void (*ClassThreadFailureProc)(void* object, const void* address) = nullptr;

/// Runs on a TThread as it starts its work, before Execute. Start-up sets it.
inline void (*ClassThreadStartsProc)(TThread* thread) = nullptr;

/// ResumeThread without a record: the system's routine itself.
DWORD ResumeThreadUnrecorded(HANDLE thread);
