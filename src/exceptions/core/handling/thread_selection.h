#pragma once

#include "exceptions/core/threads/thread_record.h"
#include "exceptions/support/options/option_bits.h"

/// Whether the report shows the thread's call stack: plain threads and the others (the main
/// thread and threads of the thread class) each have their switch.
bool IsTracedThread(const ThreadRecord& thread, StackOptionSet options);

/// Whether the thread is suspended while the report is made; the main thread may be kept running.
bool IsPausedThread(const ThreadRecord& thread, BehaviourFlagSet flags);
