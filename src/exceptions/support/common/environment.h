#pragma once

#include <string>

/// The value of an environment variable of up to 1,023 characters; empty when it is missing or
/// longer.
std::string EnvironmentText(const char* name);

/// The user's profile folder, or "\" when the environment names none.
std::string UserProfileFolder();
