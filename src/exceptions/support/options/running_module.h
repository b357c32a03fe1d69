#pragma once

#include <string_view>

/// Whether the loaded module of that file name, with or without its folder, is the one that this
/// code runs in. Never for an empty name.
bool IsRunningModule(std::string_view module_name);
