#pragma once

// Call stacks found by scanning a thread's stack word by word: every value that points just behind
// a CALL instruction in readable code is taken for a return address. Unlike a walk of frame
// pointers this also works through code without frames.

#include <cstddef>
#include <cstdint>

#include "exceptions/core/report/call_stack_entry.h"
#include "exceptions/core/report/stack_kinds.h"
#include "exceptions/core/util/class_tests.h"
#include "exceptions/core/util/stack_limits.h"

/// How a scan reads memory that may be gone. Every read is first put to the probe; a fault that
/// happens all the same ends the readable run, and the scan goes on with the next slot.
struct ScanMemory {
  MemoryProbe readable;
  /// The routine behind an import stub, or the address itself.
  FunctionRef<const void*(const void*)> resolve_thunk;
  /// Runs `body` and says whether it ran to its end without a fault.
  FunctionRef<bool(FunctionRef<void()> body)> run_guarded;
};

struct ScanRequest {
  /// The address that heads the list (where the exception was raised), or null.
  const void* first_address = nullptr;
  /// The stack words to scan: a live stack, or a copy of one. A slot is one pointer wide, a
  /// double word on the programs' target.
  const void* stack_start = nullptr;
  const void* stack_end = nullptr;
  StackKindSet kinds = kAllStackKinds;
  int maximum_count = -1;
  int first_index = -1;  // -1: no window, every entry of the kinds is kept
  bool follow_call_targets = true;
  bool live_stack = true;
  std::uint32_t thread_id = 0;
  bool inside_ide = false;  // keep only named entries, without the application's handlers
};

/// Appends what the scan finds to `list`, then removes repeats among the new entries.
void ScanStackForCalls(TOstrelStackList& list, const ScanRequest& request, const ScanMemory& memory,
                       AddressLookup lookup);

TOstrelStackList BuildCallStack(const ScanRequest& request, const ScanMemory& memory,
                                AddressLookup lookup);

/// The clean-up after a scan, over the entries from `first_new`: inside the development
/// environment only named entries stay, without the application's exception handlers; and a named
/// entry is marked kNoModule when one of the next two named entries of its module has its address.
void FilterStackEntries(TOstrelStackList& list, size_t first_new, bool inside_ide);
