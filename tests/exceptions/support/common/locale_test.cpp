#include <windows.h>

#include <gtest/gtest.h>

#include "exceptions/support/common/default_charset.h"
#include "exceptions/support/common/utc_offset.h"

namespace {

// The test runs in UTC+5:30 with a Russian locale (see CMakeLists.txt).

TEST(Locale, AHalfHourZoneRoundsToTheEvenHour) {
  EXPECT_EQ(UtcOffsetMinutes(), 330);
  EXPECT_EQ(UtcOffsetHours(), 6);
}

TEST(Locale, TheDefaultCharsetFollowsTheUsersCodePage) {
  EXPECT_EQ(GetACP(), 1251U);
  EXPECT_EQ(DefaultCharset(), RUSSIAN_CHARSET);
}

}  // namespace
