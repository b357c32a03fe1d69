#pragma once

// The sending half of the logging channel. A program that lists this unit hands its trace lines to
// the log server, which it finds by its window or starts from the stored "LogPath".
//
// Logging is on when the registry or the command line ("/L") says so. It goes off for the rest of
// the run when no server can be found or one answers 0, and for good after a failure, which is
// shown once in the error box. Lines are composed as log_composer.h describes. UI thread only.

#include <string_view>

#include "platform/runtime/units.h"

/// Sends one line; the first of a run is preceded by the opening line. Both texts empty send
/// nothing else. A failure is shown in the error box and then raised again.
void Log(std::string_view routine, std::string_view message);

void ZrLogrStart();
/// Sends the closing line.
void ZrLogrStop();

inline constexpr Unit kZrLogrUnit = {ZrLogrStart, ZrLogrStop};
