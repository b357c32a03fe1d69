#pragma once

// Threads held still while a handling makes its report, which allocates memory and loads modules.

#include <windows.h>

#include <span>
#include <vector>

#include "exceptions/core/threads/read_write_lock.h"

/// Suspends each of `threads` so that none of them stands inside the lock of a heap of the
/// process or inside the loader's lock: it holds the registry's write lock, the loader's lock and
/// every heap while it suspends, and lets them go only once each suspended thread stands still.
/// Appends the threads that it suspended to `suspended`, which must have room for all of them.
void SuspendOutsideProcessLocks(TReadWriteLock& registry, std::span<const HANDLE> threads,
                                std::vector<HANDLE>& suspended);

/// Looks up the loader's lock routines, so that no lookup has to be made while threads are held.
void PrepareProcessLocks();
