#pragma once

#include <atomic>

#include "exceptions/core/handling/handling.h"
#include "exceptions/core/threads/thread_hooks.h"

/// Runs one handling at the highest priority, started at once. The handling's missing stack and
/// context are taken from the creating thread.
class TExceptionThread : public TLibraryThread {
 public:
  explicit TExceptionThread(Handling& handling);

  bool Executing() const { return executing_; }
  bool Result() const { return handling_.result; }

 protected:
  void Execute() override;

 private:
  Handling& handling_;
  std::atomic<bool> executing_ = true;
};
