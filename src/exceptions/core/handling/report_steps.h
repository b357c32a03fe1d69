#pragma once

// The steps of the handling routine that the report, screenshot, dialog and delivery rooms carry
// out. Each is empty until its room is linked in, and the handling routine passes over an empty
// one: without a report builder there is no report text, without a log writer nothing is stored.

#include <string>

struct Handling;

struct ReportSteps {
  /// Traces the handled thread's call stack and those of `other_threads`.
  void (*build_call_stacks)(Handling& handling) = nullptr;
  void (*free_call_stacks)(Handling& handling) = nullptr;
  /// Enumerates the loaded modules again, and puts the list into the record.
  void (*record_modules)(Handling& handling) = nullptr;
  std::string (*build_report_text)(Handling& handling) = nullptr;

  /// The report log: a log last written by another version of the program goes; then whether a
  /// stored report has the same key fields; then the report is appended.
  void (*purge_log_of_old_version)(Handling& handling) = nullptr;
  bool (*is_duplicate_report)(Handling& handling) = nullptr;
  void (*write_report_log)(Handling& handling) = nullptr;

  void (*capture_screen)(Handling& handling) = nullptr;
  void (*save_screenshot)(Handling& handling) =
      nullptr;  // "Screenshot.png" in the temporary folder
  void (*release_screen)(Handling& handling) = nullptr;

  /// The exception dialog; false when it could not be shown.
  bool (*show_exception_dialog)(Handling& handling) = nullptr;
  void (*show_request_dialog)(Handling& handling) = nullptr;
  /// Starts sending; true when a background sender now owns the rest of the handling's work.
  bool (*start_sending)(Handling& handling) = nullptr;
  /// Waits until no sender runs any more.
  void (*wait_for_senders)() = nullptr;
};

/// Filled by the rooms' start-up, before the library's hooks go live.
ReportSteps& HandlingReportSteps();
