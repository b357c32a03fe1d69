#pragma once

#include <string>
#include <string_view>

/// Days since 30 December 1899; the fraction is the time of day. 0 stands for "no date".
using TDateTime = double;

inline constexpr int kMinutesPerDay = 24 * 60;

struct CalendarTime {
  int year = 0;
  int month = 1;  // 1 to 12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

TDateTime EncodeDateTime(const CalendarTime& time);

/// A value outside the years 1899 to 9999 reads as 0.
CalendarTime DecodeDateTime(TDateTime time);

/// Replaces the fields yyyy, mmm, mm, ddd, dd, d, hh, nn and ss and keeps all other characters.
/// "mm" is the minutes when the field before it is "hh". Names are English.
std::string FormatDateTime(std::string_view format, TDateTime time);
