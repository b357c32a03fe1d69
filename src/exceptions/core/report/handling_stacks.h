#pragma once

// The call stacks of one handling: the thread that met the exception first, then every other
// thread that was taken, each followed by the stack of the thread that last resumed it.

#include <windows.h>

#include <cstddef>
#include <span>
#include <vector>

#include "exceptions/core/report/report_tables.h"
#include "exceptions/core/report/stack_scan.h"
#include "exceptions/core/threads/thread_capture.h"
#include "exceptions/core/threads/threads_list.h"

/// The thread of the exception as the dispatch hands it over.
struct HandledThread {
  DWORD thread_id = 0;
  const void* address = nullptr;        // heads its call stack
  const void* stack_pointer = nullptr;  // its live stack, up to stack_top
  const void* stack_top = nullptr;
  /// Its live stack has been unwound since the raise: the copy taken at the raise is read in its
  /// place, when it belongs to this raise.
  bool unwound = false;
  /// The stack kept at the last raise, the thread and the raise it belongs to.
  std::span<const std::byte> raise_stack;
  DWORD raise_thread_id = 0;
  const void* raise_address = nullptr;
};

/// Scans the exception thread, then each capture's stack and, after it, its resumer's stack as it
/// stood at the resumption (entries of the resumer's thread id, not live). `snapshot` is the
/// handling's copy of the registry.
TOstrelStackList BuildHandlingCallStacks(const HandledThread& handled,
                                         const std::vector<ThreadCapture>& captures,
                                         const TOstrelThreadsList& snapshot,
                                         const ScanMemory& memory, AddressLookup lookup,
                                         bool inside_ide);

/// What the registry snapshot tells of a thread for the caption of its block.
ThreadFacts FactsOfThread(const TOstrelThreadsList& snapshot, std::uint32_t thread_id,
                          DWORD main_thread_id);
