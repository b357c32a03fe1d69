#pragma once

// Which module's options and debug information serve an exception.

#include "exceptions/core/handling/dispatch_hook.h"
#include "exceptions/core/symbols/module_record.h"

/// The record of the module that holds the exception's address; without one, or without debug
/// information in it, that of the module that handed the exception over; failing that, that of the
/// fall-back module (the program when this module handed it over, else this module). A module
/// whose options say to use the program's options is served by the fall-back module, when that has
/// debug information. Null when no module is known.
ModuleRecord ChooseModuleRecord(const ExceptionDispatch& exception);

/// The options that serve the module now: this module's current options for its own record.
const TOstrelModuleOptions& OptionsOf(const TOstrelModuleInfo& record);
