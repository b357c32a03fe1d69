#pragma once

#include <string>
#include <string_view>

/// The message of a failed start or stop step of the library, quoting the step and the failure.
std::string CriticalErrorText(std::string_view step_name, std::string_view failure);
