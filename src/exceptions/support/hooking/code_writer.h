#pragma once

// Changes to the running process's code and tables: the page is made writable for the change,
// given its protection back, and the instruction cache flushed.

#include <cstddef>
#include <string>

/// False, and nothing written, when the memory's protection cannot be changed.
bool WriteCode(void* address, const void* bytes, size_t count);

/// Writes a 5-byte relative jump at `at` to `target`.
bool WriteJump(void* at, const void* target);

/// Writes a 4-byte table slot when it lies in committed memory; false when it does not.
bool WriteSlot(void** slot, const void* value);

bool IsWindows9x();

/// Whether an address lies in the memory above 2 GB that Windows 9x shares between processes.
bool IsSharedArea(const void* address);

/// The file name of the module that holds an address, for messages.
std::string ModuleFileOf(const void* address);
