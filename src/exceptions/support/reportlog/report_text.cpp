#include "exceptions/support/reportlog/report_text.h"

#include "platform/runtime/text.h"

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

  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(kCrLf, start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (size_t colon = line.find(": "); colon != std::string::npos; colon = line.find(": ", colon))
      line[++colon] = '_';
    lines.push_back(Trim(line).empty() ? "." : std::move(line));
    if (end == std::string::npos) break;
    start = end + 2;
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
