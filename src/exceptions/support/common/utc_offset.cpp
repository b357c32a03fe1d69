#include "exceptions/support/common/utc_offset.h"

#include <windows.h>

#include <cstdint>

#include "exceptions/support/common/time_zone_offset.h"

namespace {

constexpr std::int64_t kFileTimeTicksPerMinute = 60LL * 10'000'000;

std::int64_t Ticks(const FILETIME& time) {
  return static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
}

}  // namespace

int UtcOffsetMinutes() {
  // Both times come from one instant, so the difference is exact.
  FILETIME utc;
  GetSystemTimeAsFileTime(&utc);
  FILETIME local;
  if (!FileTimeToLocalFileTime(&utc, &local)) return 0;
  return static_cast<int>((Ticks(local) - Ticks(utc)) / kFileTimeTicksPerMinute);
}

int UtcOffsetHours() {
  return RoundedOffsetHours(UtcOffsetMinutes());
}
