#pragma once

// The date line of a mail or a report, as in "Wed, 5 Mar 2008 09:04:03 +0100".

#include <string>

#include "platform/runtime/date_time.h"

/// A local time's distance from UTC as sign, hours and minutes: "+0100", "-0500", "+0530".
std::string ZoneText(int utc_offset_minutes);

/// With English day and month names, whatever the user's locale.
std::string DateText(TDateTime local_time, int utc_offset_minutes);
