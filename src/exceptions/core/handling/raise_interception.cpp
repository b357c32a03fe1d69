#include "exceptions/core/handling/raise_interception.h"

#include <utility>

#include "exceptions/core/handling/dispatch_hook.h"
#include "exceptions/core/handling/excluded_threads.h"
#include "exceptions/core/handling/handled_test.h"
#include "exceptions/core/handling/raise_stack.h"
#include "exceptions/core/util/call_gate.h"
#include "exceptions/core/util/class_tests.h"
#include "exceptions/core/util/last_raise.h"
#include "exceptions/core/util/system_tests.h"
#include "exceptions/core/util/thread_state.h"
#include "exceptions/core/web/framework_hooks.h"
#include "platform/runtime/catcher.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/hooks.h"
#include "platform/runtime/module.h"
#include "platform/runtime/raise.h"

namespace {

CallGate gate;
bool secondary = false;
bool (*previous_except_proc)(void*, const void*) = nullptr;

ExceptionSiteCache& Cache() {
  static auto* const cache = new ExceptionSiteCache;  // never freed: see raise_stack.cpp
  return *cache;
}

void Dispatch(const Interception& interception, FrameKind frame_kind) {
  if (!DispatchExceptionProc) return;
  LibraryThreadState& state = CurrentThreadState();
  if (state.handling && state.serving_messages && interception.stack_floor) {
    // At the raise: a message that this thread dispatches while it waits for its handling has
    // failed. The exception goes to the dispatch once it has been caught, where it can be kept
    // until that handling is over; the run-time tells of it then.
    state.last_dispatched = nullptr;
    return;
  }
  if (!state.walk_stack_pointer) state.walk_stack_pointer = interception.stack_floor;
  bool dealt_with = false;
  try {
    dealt_with = !DispatchExceptionProc(
        {interception.object, interception.type, interception.address, interception.program_raised,
         CurrentStackTop(), state.walk_stack_pointer,
         state.raise_context.ContextFlags ? &state.raise_context : nullptr, RaiserType::Generic,
         OwnModule(), frame_kind});
  } catch (...) {  // a dispatch must not throw; nothing of it may reach the raising code
  }
  // Noted once the dispatch is over: while this thread waited for another one's handling, that
  // one's exception may still have to be told apart from this one.
  state.last_dispatched = interception.address;
  state.last_dealt_with = dealt_with;
}

void KeepStack(const Interception& interception) {
  const void* const stack_pointer =
      interception.context ? reinterpret_cast<const void*>(interception.context->Esp) : nullptr;
  // A fault that was given up has been kept when its stack was seen for the last time.
  if (interception.unwind || !HoldsRaiseStack(interception.address)) {
    KeepRaiseStack(stack_pointer, interception.address);
  }
}

void NoteContext(const CONTEXT& context) {
  LibraryThreadState& state = CurrentThreadState();
  state.raise_context = context;
  state.walk_stack_pointer = reinterpret_cast<const void*>(context.Esp);
}

void OnRaise(const Raise& raise) {
  const GatePass pass(gate);
  if (!pass) return;
  NoteContext(raise.context);
  const bool program_raised = raise.kind == RaiseKind::Throw || raise.kind == RaiseKind::Rethrow;
  InterceptRaise({raise.object, &ThrownType(raise.object), raise.address, program_raised, false,
                  &raise.context, raise.stack_floor});
}

void OnUnwind(const CONTEXT& context) {
  const GatePass pass(gate);
  if (!pass) return;
  NoteContext(context);
  InterceptRaise({nullptr, nullptr, reinterpret_cast<const void*>(context.Eip), false, true,
                  &context, nullptr});
}

/// The run-time hands over either the object of the exception being caught or one of its own
/// Exception objects that was never thrown.
const std::type_info* TypeOfUnhandled(void* object) {
  if (IsLiveException(object)) return &ThrownType(object);
  return object ? &typeid(*static_cast<Exception*>(object)) : nullptr;
}

bool OnUnhandled(void* object, const void* address) {
  bool dealt_with = false;
  {
    const GatePass pass(gate);
    if (pass) {
      const LibraryThreadState& state = CurrentThreadState();
      if (address != state.last_dispatched) {
        const std::type_info* const type = TypeOfUnhandled(object);
        const bool fault = type && InheritsFromNameUnchecked(type, "EExternal");
        const Interception caught{object, type, address, !fault, false, nullptr, nullptr};
        // Inside this thread's own interception, whose exception is being handled, only a message
        // that the thread dispatches meanwhile can fail: the dispatch keeps it for later.
        if (state.intercepting) {
          Dispatch(caught, FrameKind::Ordinary);
        } else {
          InterceptRaise(caught);
        }
      }
      dealt_with = address == state.last_dispatched && state.last_dealt_with;
    }
  }
  // Not dealt with: its course is the one that it would take without the library.
  return dealt_with || (previous_except_proc && previous_except_proc(object, address));
}

}  // namespace

void InstallRaiseInterception(bool secondary_module) {
  secondary = secondary_module;
  AllocateRaiseStack();
  Cache().Clear();
  gate.Open();
  previous_except_proc = std::exchange(ExceptProc, OnUnhandled);
  UnwindProc = OnUnwind;
  RaiseProc = OnRaise;
}

void RemoveRaiseInterception() {
  RaiseProc = nullptr;
  UnwindProc = nullptr;
  ExceptProc = previous_except_proc;
  gate.Close();
  FreeRaiseStack();
}

bool IsReportableType(const std::type_info* type) {
  return !type || !InheritsFromNameUnchecked(type, "EAbort");
}

void InterceptRaise(const Interception& interception) {
  LibraryThreadState& state = CurrentThreadState();
  if (std::exchange(state.intercepting, true)) return;  // raised by the interception's own work
  const DWORD last_error = GetLastError();
  TakeOverControllerEvent();  // web: a handler assigned since the last raise

  if (!interception.unwind || !LastKnownRaise().address) {
    RememberRaise(interception.object, interception.address, interception.program_raised);
  }
  // A thread that holds others suspended takes no lock that one of them may hold; its own
  // exceptions are the library's, never dispatched.
  if (!state.suspending && IsThreadIncluded(GetCurrentThreadId()) &&
      IsReportableType(interception.type)) {
    KeepStack(interception);
    FrameKind frame_kind = FrameKind::Ordinary;
    const bool handled =
        interception.unwind ||
        (interception.stack_floor &&
         IsExceptionHandled(
             {interception.object, interception.type, interception.address,
              interception.context ? reinterpret_cast<const void*>(interception.context->Esp)
                                   : nullptr,
              interception.stack_floor, secondary},
             Cache(), frame_kind));
    // In a module whose program reports for it, only what reaches the module's outermost boundary
    // goes on (no stack floor): the program's library decides on it.
    if (!handled) Dispatch(interception, frame_kind);
  }

  SetLastError(last_error);
  state.intercepting = false;
}

ExceptionSiteCache& SiteCache() {
  return Cache();
}
