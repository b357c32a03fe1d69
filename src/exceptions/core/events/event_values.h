#pragma once

// What an event hands its handlers and takes back from them. Process-wide: one handling runs at a
// time, and its events run one after another on the waiting thread.

#include <string>

#include "exceptions/core/events/exception_record.h"
#include "platform/runtime/string_list.h"

struct EventValues {
  bool handled = true;     // exception notify: a handler that clears it takes the exception over
  bool execute = true;     // action notify: cleared, the step is skipped
  bool retry = false;      // error notify: set, the failed step runs again
  bool terminate = false;  // action 8: the terminate button ended the dialog
  std::string password;
  std::string custom_data;
  /// The lists that handlers fill: the library's own, or a caller's for the length of its call.
  TStringList* attached_files = nullptr;
  TStringList* custom_fields[2] = {nullptr, nullptr};
};

EventValues& Events();

/// The record that the events describe: the handling's, or a calling module's for the length of
/// its call.
TOstrelExceptionRecord& CurrentRecord();

/// The library's own lists, which the event values point to when no caller's are in use.
TStringList& OwnAttachedFiles();
TStringList& OwnCustomFields(int index);
