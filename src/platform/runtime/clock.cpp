#include "platform/runtime/clock.h"

TDateTime SystemTimeToDateTime(const SYSTEMTIME& time) {
  return EncodeDateTime({time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
                         time.wMilliseconds});
}

TDateTime Now() {
  SYSTEMTIME time;
  GetLocalTime(&time);
  return SystemTimeToDateTime(time);
}
