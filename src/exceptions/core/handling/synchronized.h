#pragma once

// Callbacks of a handling that must run on the thread that waits for it: the event handlers.

#include <windows.h>

#include "platform/runtime/function_ref.h"

/// Runs `callback` on the waiting thread and returns when it is done; when called on the waiting
/// thread itself, or when no thread waits, runs it at once. Its exception is swallowed.
void RunSynchronized(FunctionRef<void()> callback);

/// For the waiting thread: runs the callback that is posted, if any.
void ServeSynchronized();

/// For the waiting thread: returns when a callback is posted, when `thread` ends, with
/// `messages` when a message arrives, or after `milliseconds` at the latest.
void WaitToServe(HANDLE thread, DWORD milliseconds, bool messages);

/// The thread that waits for the handling in progress; 0 for none.
void SetWaitingThread(DWORD thread_id);

/// Whether a callback is posted or running, so that routines that would hand an exception to the
/// library leave it alone.
bool SynchronizedCallbackBusy();
