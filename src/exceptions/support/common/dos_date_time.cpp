#include "exceptions/support/common/dos_date_time.h"

#include <chrono>

namespace {

constexpr int kDosFirstYear = 1980;

}  // namespace

TDateTime DosDateTimeToDateTime(std::uint16_t date, std::uint16_t time) {
  const CalendarTime moment = {.year = kDosFirstYear + (date >> 9),
                               .month = (date >> 5) & 0x0F,
                               .day = date & 0x1F,
                               .hour = time >> 11,
                               .minute = (time >> 5) & 0x3F,
                               .second = (time & 0x1F) * 2};
  const std::chrono::year_month_day day{std::chrono::year(moment.year),
                                        std::chrono::month(moment.month),
                                        std::chrono::day(moment.day)};
  const bool valid_time = moment.hour < 24 && moment.minute < 60 && moment.second < 60;
  return day.ok() && valid_time ? EncodeDateTime(moment) : 0;
}
