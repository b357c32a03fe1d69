#include "exceptions/support/reportlog/report_sections.h"

#include "platform/runtime/text.h"

namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kTableStart = "-\r\n|";   // a dashed line, then a table row
constexpr std::string_view kHeadingRule = ":\r\n-";  // a title, then its dashed line
constexpr std::string_view kEmptyLine = "\r\n\r\n";
constexpr std::string_view kTableEnd = "-\r\n\r\n";
constexpr std::string_view kVersionStart = "OstrelLog ";
constexpr std::string_view kFirstNewLayout = "5.0.0";

size_t LineStart(std::string_view text, size_t position) {
  while (position > 0 && text[position - 1] != '\n') --position;
  return position;
}

// Where the k-th section after the first table starts; counted by empty lines in blank mode,
// otherwise by headings (the dashed line under the k-th title).
size_t FindSectionStart(std::string_view text, int k, bool blank_mode) {
  size_t at = text.find(kTableStart);
  for (int i = 0; i < k && at != kNone; ++i) {
    if (blank_mode) {
      at = text.find(kEmptyLine, at + kTableStart.size());
      if (at != kNone) at += kEmptyLine.size();
    } else {
      at = text.find(kHeadingRule, at);
      if (at != kNone) at += kHeadingRule.size() - 1;
    }
  }
  return at;
}

// From the line of `start` to the dash that ends the table after it.
std::string TableFrom(std::string_view text, size_t start) {
  const size_t end = text.find(kTableEnd, start);
  if (end == kNone) return {};
  const size_t first = LineStart(text, start);
  return std::string(text.substr(first, end + 1 - first));
}

}  // namespace

std::string ReportVersion(std::string_view report) {
  const std::string_view line = report.substr(0, report.find(kCrLf));
  return line.size() > kVersionStart.size() ? std::string(line.substr(kVersionStart.size()))
                                            : std::string();
}

bool IsOldReportVersion(std::string_view version) {
  return version < kFirstNewLayout;
}

std::string GeneralText(std::string_view report) {
  const size_t table = report.find(kTableStart);
  if (table == kNone) return {};
  const size_t rule = LineStart(report, table);
  size_t end = rule == 0 ? 0 : LineStart(report, rule - 1);
  while (end > 0 && (report[end - 1] == '\r' || report[end - 1] == '\n' || report[end - 1] == ' '))
    --end;
  return std::string(report.substr(0, end));
}

std::string CallStackText(std::string_view report) {
  const size_t table = report.find(kTableStart);
  return table == kNone ? std::string() : TableFrom(report, table);
}

std::string ModulesText(std::string_view report) {
  const size_t start = FindSectionStart(report, 1, false);
  if (start == kNone) return {};
  const size_t rule_end = report.find("-\r\n", start);
  if (rule_end == kNone || rule_end + 3 >= report.size() || report[rule_end + 3] != '|') return {};
  return TableFrom(report, start);
}

std::string CpuText(std::string_view report) {
  const size_t section = FindSectionStart(report, 2, true);
  if (section == kNone) return {};
  const size_t start = LineStart(report, section);
  size_t end = report.find(kEmptyLine, start + 1);
  if (end != kNone) end = report.find(kEmptyLine, end + 1);
  if (end == kNone) return {};
  const std::string_view text = report.substr(start, end - start);
  return text.find("EAX") == kNone ? std::string() : std::string(text);
}

std::string ReproduceText(std::string_view report) {
  size_t at = kNone;
  for (int i = 0; i < 3; ++i) {
    at = report.find(kTableStart, at == kNone ? 0 : at + 1);
    if (at == kNone) return {};
  }
  for (int i = 0; i < 3; ++i) {
    at = report.find(kHeadingRule, at + 1);
    if (at == kNone) return {};
  }
  while (at < report.size() && !(at >= 3 && report.substr(at - 3, 3) == "-\r\n")) ++at;
  if (at >= report.size()) return {};
  const size_t end = report.find(kEmptyLine, at + 1);
  if (end == kNone) return {};
  return std::string(report.substr(at, end - at));
}
