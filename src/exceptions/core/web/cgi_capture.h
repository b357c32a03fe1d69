#pragma once

// Keeps what a CGI program writes to its standard output: its page, for the report.

#include <windows.h>

/// Puts the watch into the running module's imports of kernel32's WriteFile. False when the
/// module imports none.
bool InstallCgiCapture();

/// The replacement of WriteFile: always calls the real routine and returns its result.
BOOL WINAPI WatchedWriteFile(HANDLE file, LPCVOID buffer, DWORD bytes, LPDWORD written,
                             LPOVERLAPPED overlapped);
