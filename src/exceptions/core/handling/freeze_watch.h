#pragma once

// Watches the program's main window. When it has not answered for the options' freeze time, the
// main thread's context and stack are taken where it hangs and the freeze is handled like an
// exception of the main thread.

#include "exceptions/core/threads/thread_hooks.h"
#include "platform/runtime/exception.h"

/// Handed to the dispatch without being raised; its message is the options' freeze text.
class EFrozenApplication : public Exception {
 public:
  using Exception::Exception;
};

class TFreezeThread : public TLibraryThread {
 protected:
  void Execute() override;
};

/// Starts the watch when the options ask for it (a freeze time of 0 asks for none) and none runs.
void StartFreezeWatch();
/// Stops the watch and waits for it, unless called on the watch's own thread (from an event
/// handler of a freeze): then the watch ends by itself, and is waited for by the next start or
/// stop.
void StopFreezeWatch();
bool IsFreezeWatchThread();
bool FreezeWatchRunning();

/// The probe's interval, and the least time between one probe and the next after an answer.
inline constexpr DWORD kFreezeProbeMilliseconds = 50;
