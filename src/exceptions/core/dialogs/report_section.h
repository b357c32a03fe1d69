#pragma once

#include <string>
#include <string_view>

/// The report texts that a section goes into: the whole report and its general section, which
/// the report begins with.
struct ReportSectionTexts {
  std::string report;
  std::string general;
};

/// Puts a titled section, numbered from `first_section`, after the general section and its line
/// break, so that the General page shows it too. Nothing for an empty text.
void InsertReportSection(ReportSectionTexts& texts, int first_section, std::string_view title,
                         std::string_view text);
