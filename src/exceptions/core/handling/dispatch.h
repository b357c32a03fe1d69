#pragma once

// The one entry of every exception that the library handles: from the raise interception, from
// ExceptionManager and from the freeze watch.

#include "exceptions/core/handling/dispatch_hook.h"
#include "exceptions/core/handling/handling.h"

/// Handles the exception in a thread of its own while the calling thread waits: the main thread
/// keeps its windows painted, and the waiting thread runs the handling's event handlers. One
/// handling at a time; an exception inside a handling on the same thread is not handled again.
/// `stack`, when given, is the handled thread's stack as it was taken at the exception.
///
/// True: the caller's own handling of the exception goes on; false: the library has dealt with
/// it. It does not throw.
bool DispatchException(const ExceptionDispatch& exception, const StackCopy* stack = nullptr);

/// The message prefix of an exception that reached a safecall boundary.
inline constexpr char kSafeCallPrefix[] = "[SafeCall Exception]: ";
