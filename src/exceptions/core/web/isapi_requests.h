#pragma once

// The ISAPI requests in progress. Each belongs to the server thread that runs the extension's
// HttpExtensionProc for it, from the call's start to its return: a report made for an
// exception of that thread answers that request, and no other.

#include <windows.h>

#include <httpext.h>

/// The server's routine that sends bytes to the client of a request.
using ServerWriteClient = decltype(EXTENSION_CONTROL_BLOCK::WriteClient);

#include <optional>
#include <string>

/// Splices the running library's own HttpExtensionProc, when it exports one, so that every
/// request passes the watch. False when there is nothing to splice.
bool InstallIsapiHook();

/// The request that the thread serves, with the server's own WriteClient; null when none.
struct IsapiRequest {
  EXTENSION_CONTROL_BLOCK* control_block = nullptr;
  ServerWriteClient server_write = nullptr;
};
std::optional<IsapiRequest> IsapiRequestOf(DWORD thread_id);

/// What the extension has written to the client of the thread's request so far.
std::optional<std::string> IsapiRequestPage(DWORD thread_id);

/// True the first time it is asked for the thread's request, which then has its error page:
/// a request gets one, however often it fails.
bool TakeIsapiErrorPageTurn(DWORD thread_id);

/// The replacement of HttpExtensionProc, for the splice.
DWORD WINAPI WatchedHttpExtensionProc(EXTENSION_CONTROL_BLOCK* control_block);
