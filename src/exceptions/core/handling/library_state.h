#pragma once

// What the library keeps for the whole process between its start-up and its shut-down. Everything
// that belongs to one handling lives in that handling (handling.h).

#include <windows.h>

#include <atomic>
#include <deque>
#include <memory>

#include "exceptions/core/handling/module_options_ex.h"
#include "exceptions/core/util/shared_block.h"
#include "platform/runtime/critical_section.h"
#include "platform/runtime/date_time.h"
#include "platform/runtime/handles.h"

struct LibraryState {
  /// Set once the state below exists and before any hook is live; cleared before it is freed.
  std::atomic<bool> active = false;
  bool secondary_module = false;  // another module of the process reports for this one
  bool hooks_wanted = true;
  std::atomic<bool> in_unit_initialisation = true;
  std::atomic<bool> in_unit_finalisation = false;

  /// This module's options. The working options of a handling are copied from them.
  std::unique_ptr<TOstrelModuleOptionsEx> options;
  SharedBlock module_block;

  DWORD main_thread_id = 0;
  UniqueHandle main_thread;  // a duplicate that may suspend it and read its context
  const void* main_stack_top = nullptr;
  TDateTime start_time = 0;

  /// Held for a whole handling, by the thread that waits for it; its owner may enter it again.
  TCriticalSection dispatch;
  std::atomic<bool> terminate_requested = false;
  int handling_count = 0;             // handlings that reached the report
  std::deque<TDateTime> crash_times;  // for the repeat limit
};

/// Made on first use and never freed: a hook may look at the active flag at any time.
LibraryState& Library();

bool LibraryActive();

/// This module's options while the library is active, else an assertion failure.
TOstrelModuleOptionsEx& CurrentOstrelLogOptions();

/// Sets the terminate request, which the handling in progress, or the next one, carries out with
/// `operation` as its terminate action.
void RequestTermination(TerminateOperation operation);
