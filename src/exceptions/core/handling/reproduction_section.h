#pragma once

#include <string>

#include "exceptions/support/options/module_settings.h"

/// Puts the user's description of the steps that led to the error into the report and its
/// general section, as a numbered section of its own. Nothing for an empty text.
void AddReproductionSection(std::string& report, std::string& general,
                            const ModuleSettings& settings, const std::string& steps);
