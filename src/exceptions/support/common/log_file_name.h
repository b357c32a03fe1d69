#pragma once

// Where a module's report log file goes. Names are Windows file names; nothing here touches the
// file system.

#include <string>
#include <string_view>

inline constexpr char kReportLogExtension[] = ".olf";

/// The folder with one backslash at its end; an empty folder gives "\".
std::string WithTrailingBackslash(std::string_view folder);

/// `log_location` itself when it names an ".olf" file (in any letter case). Otherwise the file
/// name part of `file` in the folder `log_location`, or in the folder of `file` when the location
/// is empty.
std::string ResolveOutputFile(std::string_view log_location, std::string_view file);

/// The report log of `file`: `file` with the report-log extension, placed by ResolveOutputFile.
/// A non-empty `computer_name` goes in front of the extension, after "_".
std::string ReportLogFileName(std::string_view log_location, std::string_view file,
                              std::string_view computer_name);

/// A computer name made fit for a file name: each character that file names forbid becomes "_".
std::string FileSafeComputerName(std::string_view computer_name);
