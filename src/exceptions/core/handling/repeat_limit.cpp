#include "exceptions/core/handling/repeat_limit.h"

#include "platform/runtime/date_time.h"

bool HasRepeatLimit(const ModuleSettings& settings) {
  return settings.BehaviourFlags.Has(BehaviourFlag::RepeatLimit) && settings.RepeatLimitCount > 0;
}

bool RepeatLimitReached(const ModuleSettings& settings, const std::deque<TDateTime>& crash_times) {
  if (!HasRepeatLimit(settings)) return false;
  const double window = static_cast<double>(settings.RepeatLimitMinutes) / kMinutesPerDay;
  return static_cast<int>(crash_times.size()) == settings.RepeatLimitCount &&
         crash_times.back() - crash_times.front() <= window;
}
