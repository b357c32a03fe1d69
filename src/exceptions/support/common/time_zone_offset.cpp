#include "exceptions/support/common/time_zone_offset.h"

#include <cstdlib>

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kHalfHour = kMinutesPerHour / 2;

}  // namespace

int RoundedOffsetHours(int offset_minutes) {
  const int minutes = std::abs(offset_minutes);
  int hours = minutes / kMinutesPerHour;
  const int rest = minutes % kMinutesPerHour;
  if (rest > kHalfHour || (rest == kHalfHour && hours % 2 != 0)) ++hours;
  return offset_minutes < 0 ? -hours : hours;
}
