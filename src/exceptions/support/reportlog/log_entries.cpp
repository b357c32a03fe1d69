#include "exceptions/support/reportlog/log_entries.h"

#include <algorithm>
#include <optional>

#include "exceptions/support/common/text_helpers.h"
#include "exceptions/support/reportlog/report_text.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::string_view kReportEnd = "\r\n\r\n\r\n";
constexpr std::string_view kSeparator = "\r\n\r\n\r\n\r\n";
constexpr std::string_view kTableStart = "-\r\n|";
constexpr std::string_view kColon = ": ";
constexpr size_t kMinimumFile = 6;

// The report as the file holds it, followed by its three CR LF pairs.
std::string StoredEntry(std::string_view report) {
  std::string text = NormalizeLineBreaks(report);
  const size_t first = text.find_first_not_of("\r\n");
  if (first == std::string::npos) return std::string(kReportEnd);
  text.erase(text.find_last_not_of("\r\n") + 1);
  text.erase(0, first);
  std::string entry;
  entry.reserve(text.size() + kReportEnd.size());
  size_t breaks = 0;  // in the current run
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, kCrLf) == 0) {
      if (++breaks < kSeparator.size() / 2) entry += kCrLf;
      ++i;
    } else {
      breaks = 0;
      entry += text[i];
    }
  }
  return entry += kReportEnd;
}

struct StoredValue {
  size_t colon_column;    // 1-based, within its line
  std::string_view text;  // from after ": " to the end of its last line
};

// A field's value runs on over the following lines that are indented to its value column.
std::optional<StoredValue> FindStoredValue(std::string_view report, std::string_view field) {
  const std::string key = "\r\n  " + std::string(field) + " ";
  const size_t found = report.find(key);
  if (found == std::string_view::npos) return std::nullopt;
  const size_t line_start = found + 2;
  size_t end = std::min(report.find(kCrLf, line_start), report.size());
  const size_t colon = report.find(kColon, line_start);
  if (colon >= end) return std::nullopt;

  const size_t colon_column = colon - line_start + 1;
  const std::string indent(colon_column + 1, ' ');
  while (end < report.size()) {
    const size_t next = end + 2;
    const size_t next_end = std::min(report.find(kCrLf, next), report.size());
    const std::string_view line = report.substr(next, next_end - next);
    if (!line.starts_with(indent) || Trim(line).empty()) break;
    end = next_end;
  }
  return StoredValue{colon_column, report.substr(colon + 2, end - colon - 2)};
}

bool FieldMatches(std::string_view report, std::string_view field, std::string_view value) {
  const auto stored = FindStoredValue(report, field);
  if (!stored) return false;
  std::string expected = FormatFieldValue(value, stored->colon_column);
  if (expected.ends_with(kCrLf)) expected.resize(expected.size() - 2);
  return expected == stored->text;
}

}  // namespace

void TLogEntries::Load(std::string_view bytes) {
  entries_.clear();
  if (bytes.size() < kMinimumFile) return;
  const std::string text = NormalizeLineBreaks(bytes);
  size_t start = 0;
  while (start < text.size()) {
    const size_t run = text.find(kSeparator, start);
    const size_t end = run == std::string::npos ? text.size() : run;
    std::string entry = StoredEntry(std::string_view(text).substr(start, end - start));
    if (entry.find(kTableStart) != std::string::npos) entries_.push_back(std::move(entry));
    if (run == std::string::npos) break;
    start = run + kSeparator.size();
  }
}

std::string TLogEntries::FileText() const {
  std::string text = AllText();
  return text.substr(0, text.empty() ? 0 : text.size() - 2);
}

void TLogEntries::AddEntry(std::string_view report, int reports_to_keep) {
  const size_t keep = static_cast<size_t>(std::max(reports_to_keep, 1));
  if (entries_.size() >= keep) entries_.erase(entries_.begin(), entries_.end() - (keep - 1));
  entries_.push_back(StoredEntry(report));
}

bool TLogEntries::HasEntry(const std::vector<std::string>& fields,
                           const std::vector<std::string>& values) const {
  if (fields.size() != values.size()) return false;
  return std::ranges::any_of(entries_, [&](const std::string& report) {
    for (size_t i = 0; i < fields.size(); ++i)
      if (!FieldMatches(report, fields[i], values[i])) return false;
    return true;
  });
}

std::string TLogEntries::FieldValue(std::string_view field, int index) const {
  if (index < 0 || index >= EntryCount()) return {};
  const auto stored = FindStoredValue(entries_[index], field);
  if (!stored) return {};
  const std::vector<std::string> lines = SplitLines(stored->text);
  std::string value;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) value += kCrLf;
    value += Trim(lines[i]);
  }
  return value;
}

std::string TLogEntries::AllText() const {
  std::string text;
  for (const std::string& entry : entries_) {
    text += entry;
    text += kCrLf;
  }
  return text;
}
