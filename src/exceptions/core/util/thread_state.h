#pragma once

#include <windows.h>

/// What the library keeps for each thread. Trivial, so that it needs no clean-up at thread end;
/// all zero when a thread starts.
struct LibraryThreadState {
  const void* walk_stack_pointer;  // where the call stack of the thread's exception starts
  CONTEXT raise_context;           // ContextFlags 0: none recorded
  bool handling;                   // the thread is in the handling of an exception
  bool suspending;                 // it suspends and resumes others: the registry stays as it is
  bool intercepting;               // it is inside the raise interception
  bool serving_messages;           // it dispatches messages while it waits for its handling
  /// Its last exception that went to the dispatch, and whether the library dealt with it: the
  /// run-time tells of the same exception again once nothing has caught it.
  const void* last_dispatched;
  bool last_dealt_with;
};

LibraryThreadState& CurrentThreadState();
