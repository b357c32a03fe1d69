#include "platform/runtime/fault_frame.h"

#include <windows.h>

#include <malloc.h>

#include "platform/runtime/catcher.h"
#include "platform/runtime/exception_header.h"
#include "platform/runtime/faults.h"
#include "platform/runtime/hooks.h"
#include "platform/runtime/raise.h"

namespace {

struct FaultFrame;

EXCEPTION_DISPOSITION OnFault(EXCEPTION_RECORD* record, FaultFrame* frame, CONTEXT* context, void*);

struct Fault {
  EXCEPTION_RECORD record;
  CONTEXT context;
};

/// A link of the thread's chain of system exception handlers, which starts at FS:[0].
struct FaultFrame {
  FaultFrame() {
    asm volatile("movl %%fs:0, %0" : "=r"(next));
    asm volatile("movl %0, %%fs:0" : : "r"(this) : "memory");
  }
  FaultFrame(const FaultFrame&) = delete;
  FaultFrame& operator=(const FaultFrame&) = delete;
  ~FaultFrame() { asm volatile("movl %0, %%fs:0" : : "r"(next) : "memory"); }

  // The system reads these two.
  void* next = nullptr;
  decltype(&OnFault) handler = OnFault;

  ThreadExceptions exceptions_at_entry = ThreadExceptions::Current();
  bool translating = false;  // a fault now means that the stack is beyond use
  bool stack_seen = false;   // by UnwindProc
  void* boundary[5];         // for __builtin_setjmp
  Fault fault;
};

/// Lets the system's frames above ours clean up, and goes on in TranslateFaults.
[[noreturn, gnu::noinline]] void Abandon(FaultFrame* frame) {
  FaultFrame* volatile const target = frame;
  // RtlUnwind preserves no register but the frame pointer.
  asm volatile(
      "pushl %%ebp\n pushl $0\n pushl $0\n pushl $1f\n pushl %0\n call _RtlUnwind@16\n"
      "1: popl %%ebp"
      : "+a"(frame)
      :
      : "ebx", "ecx", "edx", "esi", "edi", "memory", "cc");
  __builtin_longjmp(target->boundary, 1);
}

/// Entered as if the faulting instruction had called it.
[[noreturn]] void __fastcall ThrowFromFault(FaultFrame* frame) asm("throw_from_fault");
[[gnu::used, gnu::force_align_arg_pointer]] void __fastcall ThrowFromFault(FaultFrame* frame) {
  const Fault fault = frame->fault;
  ThrowFaultException(fault.record, [&, stack_floor = __builtin_dwarf_cfa()](void* object) {
    if (!FindCatcher(object, stack_floor, [](const void* const*) {})) return false;
    frame->translating = false;
    AnnounceFault({RaiseKind::Fault, fault.record.ExceptionAddress, &fault.context});
    return true;
  });

  if (UnwindProc) UnwindProc(fault.context);
  frame->stack_seen = true;
  Abandon(frame);
}

/// Where a faulting thread resumes, with its frame in ECX and the return address to feign in EAX.
/// The handler cannot push that itself: the system keeps the context just below the stack pointer.
[[gnu::naked]] void ResumeAfterFault() {
  asm("pushl %eax\n cld\n fnclex\n emms\n jmp throw_from_fault");
}

EXCEPTION_DISPOSITION OnFault(EXCEPTION_RECORD* record, FaultFrame* frame, CONTEXT* context,
                              void*) {
  if ((record->ExceptionFlags & EXCEPTION_UNWIND) != 0) return ExceptionContinueSearch;
  if (frame->translating) Abandon(frame);

  frame->translating = true;
  frame->fault = {*record, *context};
  if (record->ExceptionCode == EXCEPTION_STACK_OVERFLOW) Abandon(frame);
  if ((record->ExceptionFlags & EXCEPTION_NONCONTINUABLE) != 0) {
    if (UnwindProc) UnwindProc(*context);
    frame->stack_seen = true;
    Abandon(frame);
  }

  const bool called_bad_address = record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION &&
                                  record->ExceptionInformation[1] == context->Eip;
  if (called_bad_address) {
    context->Eax = *reinterpret_cast<DWORD*>(context->Esp);
    context->Esp += sizeof(DWORD);
  } else {
    context->Eax = context->Eip + 1;  // the unwinder looks at the byte before a return address
  }
  context->Ecx = reinterpret_cast<DWORD>(frame);
  context->Eip = reinterpret_cast<DWORD>(ResumeAfterFault);
  return ExceptionContinueExecution;
}

[[noreturn, gnu::noinline]] void ThrowAbandoned(FaultFrame& frame) {
  const Fault& fault = frame.fault;
  ThreadExceptions::Current() = frame.exceptions_at_entry;
  // After an overflow the frames of interest lie far below us, and are still as they were.
  if (UnwindProc && !frame.stack_seen) UnwindProc(fault.context);
  if (fault.record.ExceptionCode == EXCEPTION_STACK_OVERFLOW) _resetstkoflw();

  frame.translating = frame.stack_seen = false;
  ThrowFaultException(fault.record, [&](void*) {
    AnnounceFault({RaiseKind::AbandonedFault, fault.record.ExceptionAddress, &fault.context});
    return true;
  });
  __builtin_unreachable();
}

}  // namespace

[[gnu::noipa]] void TranslateFaults(FunctionRef<void()> body) {
  // Back from Abandon, the registers that our caller keeps hold whatever the system left in them.
  // Naming them here makes this frame save them, so that the throw gives the caller its own.
  asm volatile("" : : : "ebx", "esi", "edi");
  FaultFrame frame;
  if (__builtin_setjmp(frame.boundary) != 0) ThrowAbandoned(frame);
  body();
}
