#pragma once

#include <cstdint>

#include "platform/runtime/date_time.h"

/// The moment of a DOS file date and time (two-second steps), or 0 when they name no valid moment.
TDateTime DosDateTimeToDateTime(std::uint16_t date, std::uint16_t time);
