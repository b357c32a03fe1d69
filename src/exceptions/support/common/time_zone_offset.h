#pragma once

/// A time zone's offset from UTC in whole hours: rounded to the nearest, a half hour to the even
/// one (UTC+5:30 gives 6, UTC+4:30 gives 4).
int RoundedOffsetHours(int offset_minutes);
