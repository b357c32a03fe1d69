#pragma once

#include "exceptions/core/delivery/send_state.h"

/// The e-mail step between the events of actions 4 and 5, retried as handlers ask.
bool SendByEmail(SendState& state);

/// The upload step between the events of actions 6 and 7, retried as handlers ask.
bool SendByWeb(SendState& state);
