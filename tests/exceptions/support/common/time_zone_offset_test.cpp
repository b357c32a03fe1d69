#include "exceptions/support/common/time_zone_offset.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeZoneOffset, HalfHoursRoundToTheEvenHour) {
  const struct {
    int minutes, hours;
  } cases[] = {{0, 0},     {60, 1},   {330, 6},   {270, 4},    {-330, -6}, {-270, -4},
               {-300, -5}, {345, 6},  {525, 9},   {-570, -10}, {29, 0},    {31, 1},
               {600, 10},  {765, 13}, {-210, -4}, {-30, 0},    {30, 0},    {90, 2}};
  for (const auto& c : cases) EXPECT_EQ(RoundedOffsetHours(c.minutes), c.hours) << c.minutes;
}

}  // namespace
