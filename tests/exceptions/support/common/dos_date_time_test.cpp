#include "exceptions/support/common/dos_date_time.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::uint16_t DosDate(int year, int month, int day) {
  return static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day);
}

constexpr std::uint16_t DosTime(int hour, int minute, int second) {
  return static_cast<std::uint16_t>(hour << 11 | minute << 5 | second / 2);
}

TEST(DosDateTime, ValidFieldsGiveTheMomentAndOthersZero) {
  EXPECT_EQ(DosDateTimeToDateTime(DosDate(2008, 3, 5), DosTime(9, 4, 58)),
            EncodeDateTime({2008, 3, 5, 9, 4, 58}));
  EXPECT_EQ(DosDateTimeToDateTime(DosDate(2107, 12, 31), DosTime(23, 59, 58)),
            EncodeDateTime({2107, 12, 31, 23, 59, 58}));
  const struct {
    std::uint16_t date, time;
  } invalid[] = {
      {DosDate(2008, 0, 5), 0},
      {DosDate(2008, 13, 5), 0},
      {DosDate(2007, 2, 29), 0},
      {DosDate(2008, 3, 0), 0},
      {DosDate(2008, 3, 5), DosTime(24, 0, 0)},
      {DosDate(2008, 3, 5), DosTime(9, 60, 0)},
      {DosDate(2008, 3, 5), DosTime(9, 4, 60)},
  };
  for (const auto& c : invalid) EXPECT_EQ(DosDateTimeToDateTime(c.date, c.time), 0) << c.date;
}

}  // namespace
