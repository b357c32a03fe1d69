#pragma once

// Where an exception that nothing will handle leaves the raise interception. Start-up installs the
// library's dispatch here; until then such exceptions go on as if the library were not there.

#include <windows.h>

#include <typeinfo>

/// How the exception will end if the library does nothing.
enum class FrameKind : unsigned char {
  Ordinary = 0,          // nothing catches it, or only a boundary that reports it as unhandled
  SafeCall = 1,          // it reaches a safecall boundary; its message is marked as such
  ThreadLastChance = 2,  // only a TThread's last-chance frame catches it: call stacks, no report
};

/// The door through which the exception came; it chooses the output.
enum class RaiserType : unsigned char { Generic = 0, Application = 1, WebRequest = 2 };

/// One exception on its way to the dispatch. Everything it points to lives until the dispatch
/// returns; the exception is still in flight and its stack intact.
struct ExceptionDispatch {
  void* object;                // the thrown value, of any type
  const std::type_info* type;  // its type, as thrown
  const void* address;         // just behind the raising call, or the faulting instruction
  bool program_raised;         // thrown by the program, not a fault
  const void* stack_top;       // the thread's stack base
  const void* stack_pointer;   // where the walk of its call stack starts
  const CONTEXT* context;      // the registers at the raise
  RaiserType raiser;
  HMODULE module;
  FrameKind frame_kind;
};

/// The library's dispatch. True: the program's own handling goes on; false: the library has dealt
/// with the exception. It must not throw. Set it before the interception is installed.
inline bool (*DispatchExceptionProc)(const ExceptionDispatch& exception) = nullptr;
