#pragma once

// Version texts of the hosted web framework, such as "7.2.32".

#include <string_view>

/// Compares part by part as numbers, so that "7.2.4" comes before "7.2.32"; a missing part
/// counts as 0 and a part reads as the digits it starts with. Negative, zero or positive.
int CompareVersionTexts(std::string_view left, std::string_view right);

/// The version that the framework's controller names when it publishes none.
inline constexpr std::string_view kAssumedFrameworkVersion = "5.0.0";

/// From this version on, the controller's exception event has a fourth argument, Handled.
inline constexpr std::string_view kHandledArgumentVersion = "7.2.32";

inline bool ExceptionEventHasHandled(std::string_view version) {
  return CompareVersionTexts(version, kHandledArgumentVersion) >= 0;
}
