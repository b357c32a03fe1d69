#pragma once

#include <cstddef>

/// The most of a thread's stack that the library copies or scans at once, from its lowest address
/// up.
inline constexpr size_t kStackCopyLimit = 102'400;
