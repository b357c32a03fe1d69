#pragma once

// The socket library's threads catch the exceptions of their work themselves and raise an event
// of their own for them, so that none leaves Execute. Where the library has not found the
// socket library's exception routine to splice, it takes that event over in each such thread as
// the thread starts its work.

#include <exception>

#include "platform/runtime/published.h"
#include "platform/runtime/thread.h"

/// The socket library's thread class, as far as the library reaches into it: its classes derive
/// from this one.
class TIdThread : public TThread {
 public:
  /// Raised on the thread itself: (the handler's object, the thread, the exception).
  using ExceptionEvent = void (*)(void* data, TIdThread* thread, const std::exception* exception);
  TMethod OnException;
};

/// Puts the library's handler into the event of a thread whose class is, by name, a TIdThread,
/// keeping the handler that was there for this thread. Runs on the thread itself.
void TakeOverSocketThreadEvent(TThread* thread);
