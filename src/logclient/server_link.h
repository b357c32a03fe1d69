#pragma once

// Finding and starting the log server.

#include <windows.h>

#include <string>

#include "platform/runtime/handles.h"

/// The server's main window, or null.
HWND FindServerWindow();

/// The command line that starts the server from the stored "LogPath": a path that names an
/// existing file is quoted, so that a blank in it cannot start another program.
std::string ServerCommandLine(const std::string& log_path);

/// Starts the server with high priority; the process, or empty when the system refuses.
UniqueHandle StartServer(const std::string& command_line);

/// The server's window once the started process waits for input and has made it, within
/// `wait_ms`; null when it has not by then, or the process ended.
HWND WaitForServerWindow(HANDLE process, DWORD wait_ms);

/// Handles what waits in the calling thread's message queue, until it is empty.
void ProcessPendingMessages();
