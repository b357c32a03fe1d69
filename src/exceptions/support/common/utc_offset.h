#pragma once

/// The local time's present offset from UTC in minutes (330 in a zone at UTC+5:30).
int UtcOffsetMinutes();

/// The same in whole hours, rounded as RoundedOffsetHours does.
int UtcOffsetHours();
