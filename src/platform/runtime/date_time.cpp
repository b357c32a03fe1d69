#include "platform/runtime/date_time.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

#include "platform/runtime/text.h"

namespace {

namespace chrono = std::chrono;
using Days = chrono::duration<double, chrono::days::period>;

constexpr chrono::sys_days kEpoch = chrono::year(1899) / chrono::December / 30;
constexpr TDateTime kYear10000 = 2958466;

constexpr std::array kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

chrono::sys_days DayOf(const CalendarTime& time) {
  return chrono::year(time.year) / time.month / time.day;
}

std::string TwoDigits(int value) {
  return Format("%02d", value);
}

}  // namespace

TDateTime EncodeDateTime(const CalendarTime& time) {
  return Days(DayOf(time) - kEpoch + chrono::hours(time.hour) + chrono::minutes(time.minute) +
              chrono::seconds(time.second) + chrono::milliseconds(time.millisecond))
      .count();
}

CalendarTime DecodeDateTime(TDateTime time) {
  const bool in_range = time >= 0 && time < kYear10000;
  const auto moment = kEpoch + chrono::round<chrono::milliseconds>(Days(in_range ? time : 0));
  const auto midnight = chrono::floor<chrono::days>(moment);
  const chrono::year_month_day date(midnight);
  const chrono::hh_mm_ss clock(moment - midnight);
  return {.year = static_cast<int>(date.year()),
          .month = static_cast<int>(static_cast<unsigned>(date.month())),
          .day = static_cast<int>(static_cast<unsigned>(date.day())),
          .hour = static_cast<int>(clock.hours().count()),
          .minute = static_cast<int>(clock.minutes().count()),
          .second = static_cast<int>(clock.seconds().count()),
          .millisecond = static_cast<int>(clock.subseconds().count())};
}

std::string FormatDateTime(std::string_view format, TDateTime time) {
  using Field = std::pair<std::string_view, std::string>;
  const CalendarTime parts = DecodeDateTime(time);
  const std::array fields = {
      Field{"yyyy", Format("%04d", parts.year)},
      Field{"mmm", kMonthNames.at(parts.month - 1)},
      Field{"mm", TwoDigits(parts.month)},
      Field{"ddd", kDayNames.at(chrono::weekday(DayOf(parts)).c_encoding())},
      Field{"dd", TwoDigits(parts.day)},
      Field{"d", std::to_string(parts.day)},
      Field{"hh", TwoDigits(parts.hour)},
      Field{"nn", TwoDigits(parts.minute)},
      Field{"ss", TwoDigits(parts.second)},
  };

  std::string text;
  std::string_view previous;
  while (!format.empty()) {
    const auto field = std::ranges::find_if(
        fields, [&](const Field& candidate) { return format.starts_with(candidate.first); });
    if (field == fields.end()) {
      text += format.front();
      format.remove_prefix(1);
      continue;
    }
    text += field->first == "mm" && previous == "hh" ? TwoDigits(parts.minute) : field->second;
    previous = field->first;
    format.remove_prefix(previous.size());
  }
  return text;
}
