#pragma once

#include <cstdint>

/// How long a server may keep silent before the step that talks to it fails: waiting for a
/// connection, a reply or room to send. Mail, upload and the mail-exchanger lookup share it.
inline constexpr std::uint32_t kServerTimeoutMs = 30000;
