#include "exceptions/core/util/date_text.h"

#include <cstdlib>

#include "platform/runtime/text.h"

std::string ZoneText(int utc_offset_minutes) {
  constexpr int kMinutesPerHour = 60;
  const int distance = std::abs(utc_offset_minutes);
  return Format("%c%02d%02d", utc_offset_minutes < 0 ? '-' : '+', distance / kMinutesPerHour,
                distance % kMinutesPerHour);
}

std::string DateText(TDateTime local_time, int utc_offset_minutes) {
  return FormatDateTime("ddd, d mmm yyyy hh:nn:ss ", local_time) + ZoneText(utc_offset_minutes);
}
