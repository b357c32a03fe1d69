#pragma once

#include "platform/runtime/function_ref.h"

/// Runs `body` with its faults turned into the exceptions of faults.h.
///
/// A fault is thrown from the faulting instruction, so destructors run and catch clauses work.
/// Where C++ unwinding is impossible (the fault lies in or below a system DLL or a noexcept
/// function, or the stack is spent), the frames of `body` are abandoned without their destructors
/// and the exception is thrown from here. Faults that system code handles itself stay unseen.
void TranslateFaults(FunctionRef<void()> body);
