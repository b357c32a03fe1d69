#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "exceptions/core/dialogs/source_position.h"

/// Writes the record into the mailslot of that name; false when nobody listens or the write
/// was short.
bool SendSourcePosition(const std::string& name,
                        const std::array<std::uint8_t, kSourcePositionSize>& record);
