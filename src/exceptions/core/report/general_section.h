#pragma once

// The general section at the head of a report: six groups of numbered rows about the
// application, the exception, the active window, the computer, the system and the network. A row
// that the module's shown-items set leaves out keeps its number, so the log can find fields by
// number in every report.

#include <string>

#include "exceptions/core/report/report_values.h"
#include "exceptions/support/options/module_settings.h"

/// The first line of every report, naming the layout of what follows.
inline constexpr char kReportVersionLine[] = "OstrelLog 5.1.4";

/// Every value of the section in its text form, as gathered for one handling.
struct GeneralValues {
  std::string start_date, name_description, version_number, parameters, compilation_date;
  std::string exception_date, address, module, type, message;
  /// The active-control rows are left out of console and web programs.
  bool has_active_window = true;
  std::string form_class, form_text, control_class, control_text;
  std::string computer_name, user, total_memory, free_memory, total_disk, free_disk, up_time,
      processor, display_mode;
  std::string system_type, build_number, update, language;
  NetworkColumns network;
};

/// The version line, an empty line and the groups, every line ending in CR LF.
std::string BuildGeneralSection(const ModuleSettings& settings, const GeneralValues& values);
