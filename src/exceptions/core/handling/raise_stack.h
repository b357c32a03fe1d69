#pragma once

// A copy of the raising thread's stack, taken at the raise before anything is unwound: the call
// stack of the handled thread is read from it once its live stack has moved on. One copy for the
// process; the latest raise wins.

#include <windows.h>

#include <cstddef>
#include <vector>

struct RaiseStackCopy {
  DWORD thread_id = 0;
  const void* address = nullptr;      // the raise it belongs to
  const void* stack_start = nullptr;  // where the copied bytes lay on the thread's stack
  std::vector<std::byte> bytes;
};

/// Takes the memory for the copy; before that, and after FreeRaiseStack, nothing is kept.
void AllocateRaiseStack();
void FreeRaiseStack();

/// Copies the calling thread's stack from `stack_pointer` up, or from here when it does not lie
/// on that stack.
void KeepRaiseStack(const void* stack_pointer, const void* address);

/// Whether the copy belongs to this raise of the calling thread.
bool HoldsRaiseStack(const void* address);

/// The copy as it stands.
RaiseStackCopy TakeRaiseStack();
