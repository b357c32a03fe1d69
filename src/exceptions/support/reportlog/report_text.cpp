#include "exceptions/support/reportlog/report_text.h"

#include "exceptions/support/common/text_helpers.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kEmptyLineMark = '.';

}  // namespace

std::string NormalizeLineBreaks(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      result += kCrLf;
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      result += kCrLf;
    } else {
      result += c;
    }
  }
  return result;
}

bool IsMultiLineValue(std::string_view value) {
  return value.find_first_of("\r\n") != std::string_view::npos;
}

std::vector<std::string> StoredValueLines(std::string_view value) {
  std::string text = NormalizeLineBreaks(value);
  if (text.ends_with(kCrLf)) text.resize(text.size() - 2);

  std::vector<std::string> lines = SplitLines(text);
  for (std::string& line : lines) {
    for (size_t colon = line.find(": "); colon != std::string::npos; colon = line.find(": ", colon))
      line[++colon] = '_';
    if (Trim(line).empty()) {
      line.clear();
      line += kEmptyLineMark;
    }
  }
  return lines;
}

std::string FormatFieldValue(std::string_view value, size_t colon_column) {
  if (!IsMultiLineValue(value)) return std::string(value);
  const std::string indent(colon_column + 1, ' ');
  std::string result;
  bool first = true;
  for (const std::string& line : StoredValueLines(value)) {
    if (!first) result += indent;
    result += line;
    result += kCrLf;
    first = false;
  }
  return result;
}
