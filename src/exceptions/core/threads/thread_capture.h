#pragma once

// Contexts and stacks of other threads, taken while they stand still. A suspended thread may hold
// the heap's lock or the loader's, so while any is suspended nothing is allocated and no lock is
// taken but the registry's write lock, which is held throughout.

#include <windows.h>

#include <cstddef>
#include <vector>

#include "exceptions/core/threads/threads_list.h"
#include "platform/runtime/function_ref.h"

/// One thread as it stood.
struct ThreadCapture {
  DWORD thread_id = 0;
  bool suspended = false;        // it was suspended, and has been resumed
  CONTEXT context{};             // ContextFlags 0 when the system gave none
  const void* stack_start{};     // the thread's ESP, where `stack` begins
  std::vector<std::byte> stack;  // from ESP up to the thread's stack top, at most kStackCopyLimit
};

/// Suspends each snapshot thread that `wanted` names (never the calling one), takes its context and
/// stack, and resumes exactly the threads that it suspended. `live` is the registry that the
/// snapshot was taken of.
std::vector<ThreadCapture> CaptureThreads(TOstrelThreadsList& live,
                                          const TOstrelThreadsList& snapshot,
                                          FunctionRef<bool(const ThreadRecord&)> wanted);
