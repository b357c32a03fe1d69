#pragma once

// The temporary files of a report: the copy of the report (or of the whole log) that is sent,
// its XML export and the last web page.

#include <string>
#include <string_view>

#include "exceptions/core/report/report_files.h"

/// The names in the system's folder for temporary files, for the report log `log_file`.
ReportFileNames TemporaryReportFiles(const ModuleSettings& settings, std::string_view log_file,
                                     bool screenshot_attached, bool has_last_html_page);

/// Writes the text to send to the report copy, ended by an empty line and a blank line so that
/// it reads as a report log. Nothing without a name; a failure is ignored.
void WriteReportCopy(const ReportFileNames& names, std::string_view text_to_send);

/// Writes the page to the last-web-page file. Nothing without a name; a failure is ignored.
void SaveLastHtmlPage(const ReportFileNames& names, std::string_view page);

/// The file's text; empty when it is missing or cannot be read.
std::string ReadTextFile(const std::string& file);

/// Writes the XML export of the report copy, or, when there is none or it holds no report, of
/// the reports of the text to send: this report, or every report of the whole log. Nothing without
/// a name. Throws EInOutError when the XML file cannot be written.
void WriteXmlCopy(const ReportFileNames& names, std::string_view text_to_send);
