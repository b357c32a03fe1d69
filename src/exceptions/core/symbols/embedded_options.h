#pragma once

// The options stream inside the embedded data.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// How many bytes the options stream of a layout at the start of `bytes` takes; nothing when
/// it cannot be read.
std::optional<size_t> MeasureOptionsStream(std::string_view bytes, std::uint16_t version);

/// The stream of the default options, in the current layout.
std::string DefaultOptionsStream();
