#pragma once

// A failed step of the handling (the log write, the mail, the upload) is offered to the event
// handlers, who may ask for it again. However often they ask, the step runs at most
// kMaxStepRetries more times, so that a handler that always asks cannot hold the handling.

#include <string>

#include "platform/runtime/function_ref.h"

inline constexpr int kMaxStepRetries = 3;

enum class StepOutcome { Succeeded, Failed, RetriesSpent };

/// Runs `attempt`; after each failure asks `ask_retry` whether to run it again.
inline StepOutcome RunStepWithRetries(FunctionRef<bool()> attempt, FunctionRef<bool()> ask_retry) {
  for (int retries = 0;; ++retries) {
    if (attempt()) return StepOutcome::Succeeded;
    if (!ask_retry()) return StepOutcome::Failed;
    if (retries == kMaxStepRetries) return StepOutcome::RetriesSpent;
  }
}

/// What the warning of a step whose retries are spent says after the failure's own message.
inline std::string RetriesSpentText() {
  return " Given up after " + std::to_string(kMaxStepRetries) + " retries.";
}
