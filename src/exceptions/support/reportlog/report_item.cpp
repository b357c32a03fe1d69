#include "exceptions/support/reportlog/report_item.h"

#include <algorithm>
#include <vector>

#include "exceptions/support/common/text_helpers.h"
#include "exceptions/support/reportlog/report_text.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::string_view kColon = ": ";

// Moves a field line's ": " to the section's colon column (0-based), and a continuation line,
// which brings one blank of its own, under the value that starts after it.
void PadFieldLine(std::string& line, size_t colon_column) {
  const size_t colon = line.find(kColon);
  if (colon == std::string::npos) {
    line.insert(0, colon_column + 1, ' ');
  } else if (colon < colon_column) {
    line.insert(colon, colon_column - colon, ' ');
  }
}

struct Section {
  size_t title;
  size_t blank;  // the empty line that ends it
  size_t width;
  size_t colon_column;
};

// The section whose title is the line `title`; false when no empty line ends it.
bool MeasureSection(const std::vector<std::string>& lines, size_t title, Section& section) {
  section = {title, title + 1, lines[title].size(), 0};
  for (; section.blank < lines.size() && !lines[section.blank].empty(); ++section.blank) {
    const std::string& line = lines[section.blank];
    section.width = std::max(section.width, line.size());
    const size_t colon = line.find(kColon);
    if (colon != std::string::npos && section.blank > title + 1)
      section.colon_column = std::max(section.colon_column, colon);
  }
  return section.blank < lines.size();
}

// Line breaks in a title or a field name would break the layout.
std::string OneLine(std::string_view text) {
  std::string line(text);
  std::ranges::replace_if(
      line, [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line;
}

}  // namespace

TLogItem::TLogItem(int first_section) : first_section_(first_section) {
  Reset();
}

void TLogItem::Reset() {
  text_.clear();
  section_ = first_section_;
  field_ = 0;
}

void TLogItem::AddHeader(std::string_view title) {
  ++section_;
  field_ = 0;
  if (!text_.empty()) text_ += "\r\n\r\n";
  text_ += OneLine(title);
  text_ += ":\r\n-";
}

void TLogItem::AddField(std::string_view name, std::string_view value, bool show) {
  ++field_;
  if (!show) return;
  text_ += Format("\r\n  %d.%d ", section_, field_);
  text_ += OneLine(name);
  text_ += kColon;
  if (!IsMultiLineValue(value)) {
    text_ += value;
    return;
  }
  bool first = true;
  for (const std::string& line : StoredValueLines(value)) {
    if (!first) text_ += "\r\n ";
    text_ += line;
    first = false;
  }
}

std::string TLogItem::GetText() const {
  if (text_.empty()) return {};
  std::vector<std::string> lines = SplitLines(text_);
  lines.emplace_back();

  // Every section starts with its title, right after the empty line that ends the one before.
  Section section;
  for (size_t title = 0; title < lines.size() && MeasureSection(lines, title, section);) {
    if (section.blank <= title + 2) {
      lines.erase(lines.begin() + title, lines.begin() + section.blank + 1);
      continue;
    }
    for (size_t i = title + 2; i < section.blank; ++i) {
      PadFieldLine(lines[i], section.colon_column);
      section.width = std::max(section.width, lines[i].size());
    }
    lines[title + 1].assign(section.width, '-');
    title = section.blank + 1;
  }

  std::string result;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    result += lines[i];
    result += kCrLf;
  }
  return result;
}
