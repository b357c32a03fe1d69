#pragma once

// Tests of handles, threads and the process that hold on every supported system.

#include <windows.h>

#include <string>

/// Whether `handle` is an open handle of this process.
bool HandleIsValid(HANDLE handle);

/// Whether the thread has not ended yet; true when the system cannot tell.
bool IsThreadRunning(HANDLE thread);

/// The calling thread's stack: the address just above its highest byte, and its lowest committed
/// address, both from the thread information block.
const void* CurrentStackTop();
const void* CurrentStackLimit();

bool DebuggerPresent();

/// GetTempPathA and GetWindowsDirectoryA; empty when the system gives nothing.
std::string TempFolder();
std::string WindowsFolder();
