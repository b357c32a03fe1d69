#pragma once

#include <cstddef>
#include <cstdint>

/// Whether an options stream of the layout `version` holds the custom text `index`: each text
/// came with a layout of its own.
bool LayoutHasCustomText(std::uint16_t version, size_t index);
