#pragma once

#include <windows.h>

#include <string>

#include "exceptions/support/options/module_settings.h"

/// The caption of a thread's block of call-stack entries: its kind, id, priority, class and
/// whether it is the main thread. `first` marks the first entry of the call stack.
std::string ThreadCaption(const ModuleSettings& settings, bool first, bool live_stack,
                          DWORD thread_id, bool leading_blank);
