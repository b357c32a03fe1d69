#pragma once

#include "exceptions/core/handling/handling.h"

/// The handling itself: call stacks, filter, report, events, output, log, sending, repeat limit,
/// and the end of the program when that was asked for. Its result reads like DispatchException's.
/// It does not throw: a failure of a step is reported as an internal error naming the section.
bool ProcessException(Handling& handling);

/// Whether the report may be sent: a way of sending is set up, it is no duplicate, and the user
/// has not unticked the dialog's send box.
bool IsSendAllowed(const Handling& handling);
