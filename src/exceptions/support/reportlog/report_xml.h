#pragma once

// The XML export of a report log: one Log element per stored report, with its general fields,
// call stacks, modules, CPU block and, for reports of older versions, the steps to reproduce. The
// document is well-formed whatever the reports hold. Nothing reads it back.

#include <string>
#include <string_view>
#include <vector>

/// Each element text below is written from its own unindented root and ends in CR LF.
std::string GeneralXml(std::string_view report);
std::string CallStackXml(std::string_view report);
std::string ModulesXml(std::string_view report);
std::string CpuXml(std::string_view report);
/// Empty for a report of version 5.0.0 or later.
std::string ReproduceXml(std::string_view report);

/// One report's Log element, without a final line break.
std::string ReportXml(std::string_view report);

/// The Doc element of every report, without a final line break.
std::string AllXml(const std::vector<std::string>& reports);

/// The export file's bytes: the lines of AllXml, each ending in CR LF.
std::string XmlFileText(const std::vector<std::string>& reports);
