#pragma once

// The places where an exception-reporting library can watch the run-time. All start empty.

#include <windows.h>

enum class RaiseKind {
  Throw,
  Rethrow,
  Fault,           // thrown from the faulting instruction
  AbandonedFault,  // thrown from the boundary; UnwindProc has seen the stack as it was
};

/// An exception that is about to be thrown. Nothing has been unwound yet.
struct Raise {
  RaiseKind kind;
  void* object;             // the thrown value, of any type
  const void* address;      // just behind the call that first threw it, or the faulting instruction
  const CONTEXT& context;   // the registers at the throw, rethrow or fault
  const void* stack_floor;  // frames below this address are the run-time's and the hook's own
};

/// Sees every throw and rethrow of the module. It must not throw.
inline void (*RaiseProc)(const Raise& raise) = nullptr;

/// Sees a fault's stack for the last time, when its frames are given up without C++ unwinding.
inline void (*UnwindProc)(const CONTEXT& context) = nullptr;

/// Stands in for the run-time's message about an exception that nothing caught: true when it has
/// dealt with the exception, false to have the message shown all the same. Afterwards the thread
/// ends, or the program if it is the main thread.
inline bool (*ExceptProc)(void* object, const void* address) = nullptr;
