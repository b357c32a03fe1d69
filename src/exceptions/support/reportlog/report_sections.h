#pragma once

// Finds the parts of a stored report text by the markers of its layout: the general part written
// by the item builder, the call-stack and module tables, the CPU block and, in reports of versions
// before 5.0.0, the steps to reproduce. Each is empty when the report lacks it.

#include <string>
#include <string_view>

/// The version text of the report's first line ("OstrelLog 5.1.4" gives "5.1.4").
std::string ReportVersion(std::string_view report);

/// Whether a version text is that of a report laid out before 5.0.0. The comparison is by
/// character codes, so "10.0.0" counts as older too.
bool IsOldReportVersion(std::string_view version);

/// The general part, from the version line to the last field before the first table's title.
std::string GeneralText(std::string_view report);

/// The call-stack table, from its first dashed line to its last, inclusive.
std::string CallStackText(std::string_view report);

/// The module table, from its first dashed line to its last, inclusive.
std::string ModulesText(std::string_view report);

/// The CPU block, from its title to the last character of the memory dump; empty without "EAX".
std::string CpuText(std::string_view report);

/// The text under the third table's heading in reports of older versions.
std::string ReproduceText(std::string_view report);
