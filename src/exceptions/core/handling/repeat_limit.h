#pragma once

#include <deque>

#include "exceptions/support/options/module_settings.h"
#include "platform/runtime/date_time.h"

/// Whether the options set a repeat limit: a count of 0 sets none.
bool HasRepeatLimit(const ModuleSettings& settings);

/// Whether the crashes recorded, oldest first, have reached the limit within its time.
bool RepeatLimitReached(const ModuleSettings& settings, const std::deque<TDateTime>& crash_times);
