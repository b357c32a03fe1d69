#pragma once

#include <windows.h>

#include <cstddef>
#include <typeinfo>
#include <vector>

#include "platform/runtime/handles.h"

class TThread;

/// What the registry knows of one thread of the program.
struct ThreadRecord {
  static constexpr int kPriorityUnknown = static_cast<int>(0x80000000);

  DWORD thread_id = 0;
  UniqueHandle handle;              // the registry's own, with the rights to suspend and inspect
  HANDLE creator_handle = nullptr;  // the creator's copy; only compared, never used
  DWORD resumer_id = 0;             // the thread that last resumed this one
  int priority = kPriorityUnknown;
  TThread* thread_object = nullptr;  // for a thread of the TThread class
  // The object's class, noted while the object surely lives: one that frees itself at its end
  // may be gone long before a copy of this record is read.
  const std::type_info* thread_class = nullptr;
  void* previous_execute = nullptr;          // its class's Execute, before the library's wrapper
  const void* stack_top = nullptr;           // known once the thread runs its work
  LPTHREAD_START_ROUTINE routine = nullptr;  // a plain thread's own start routine
  void* parameter = nullptr;
  std::vector<std::byte> resumer_stack;  // the resumer's stack as it was at the resumption

  bool IsClassThread() const { return thread_object != nullptr; }

  /// A copy with handles and stack of its own. Its handle is null when it cannot be duplicated.
  ThreadRecord Copy() const;
};

/// A duplicate with the rights that a report needs of a thread, or null.
UniqueHandle DuplicateThreadHandle(HANDLE thread);
