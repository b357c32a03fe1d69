#pragma once

/// The local time's present offset from UTC in whole hours, rounded as RoundedOffsetHours does.
int UtcOffsetHours();
