#pragma once
// The capture program's checks of its own invariants fail with these texts and this source.

inline constexpr char kCaptureSource[] = "G:\\aZrShared\\ZrCapt";
inline constexpr char kAssertionFailure[] = "Assertion failure";
