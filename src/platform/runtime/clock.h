#pragma once

#include <windows.h>

#include "platform/runtime/date_time.h"

TDateTime SystemTimeToDateTime(const SYSTEMTIME& time);

/// The local date and time.
TDateTime Now();
