#pragma once

// What the handling routine hands to the exception dialog, and what the user's choice gives back.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exceptions/support/options/module_settings.h"

/// One entry of a call stack as the call-stack page shows it.
struct DialogStackEntry {
  DWORD thread_id = 0;
  bool live_stack = false;       // taken from the running thread, not a copy kept at the raise
  std::uint8_t kind = 0;         // 0 unknown, 1 to 3 by export or module, 4 with a source line
  std::uint8_t module_kind = 0;  // 0 unknown, 1 program, 2 package, 3 library
  std::string module_file;
  std::uint32_t address = 0;
  std::string unit;
  std::string class_name;
  std::string procedure;
  int line = 0;
  int line_offset = 0;
};

/// One loaded module as the modules page shows it.
struct DialogModuleRow {
  std::uint32_t handle = 0;
  std::string file_name;
  std::string description;
  std::string version;
  std::uint32_t size = 0;
  std::string file_time;  // "yyyy-mm-dd hh:nn:ss"
  std::string folder;
};

struct ExceptionDialogInput {
  const ModuleSettings* settings = nullptr;
  std::string message;       // the exception's, or the custom message
  std::string general_text;  // the general section of the report
  std::string cpu_text;
  std::string custom_data_text;  // from the event handlers
  std::vector<DialogStackEntry> stack;
  std::vector<DialogModuleRow> modules;
  std::uint32_t call_stack_kinds = 0xFF;  // bit n: entries of kind n are shown
  bool duplicate = false;  // the same error is in the log already: no sending offered
  int errors_handled = 1;  // in this run, this one included
  /// Asked when the terminate button ended the dialog; false keeps the program and shows the
  /// dialog again.
  std::function<bool()> confirm_terminate;
};

/// The user's choice. The handling sets send and screenshot before the dialog; the dialog starts
/// from them and overwrites all three. `terminate` is the handling's terminate request itself.
struct DialogSwitches {
  bool send = false;
  bool screenshot = false;
  bool copy = false;
  bool terminate = false;
};
