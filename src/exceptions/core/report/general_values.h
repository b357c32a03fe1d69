#pragma once

// The values of the general section, gathered from the system for one handling.

#include <string>

#include "exceptions/core/report/general_section.h"
#include "platform/runtime/date_time.h"

/// What the handling knows of the program and its exception.
struct ExceptionFacts {
  TDateTime start_time = 0;
  TDateTime exception_time = 0;
  TDateTime compilation_date = 0;  // as the module's embedded data stores it; 0: none
  const void* address = nullptr;
  std::string type;     // the exception's class name
  std::string message;  // its message, or "" when it is no exception object
  bool is_exception_object = true;
  std::string control_class, control_text;
  bool has_active_window = true;  // false in console and web programs
};

GeneralValues GatherGeneralValues(const ExceptionFacts& facts);
