#include "exceptions/support/common/text_helpers.h"

#include "platform/runtime/text.h"

size_t FindInText(std::string_view part, std::string_view text, size_t from) {
  if (part.empty() || from < 1 || from > text.size()) return 0;
  const size_t found = text.find(part, from - 1);
  return found == std::string_view::npos ? 0 : found + 1;
}

std::string ReplaceAll(std::string_view text, std::string_view old_part,
                       std::string_view new_part) {
  text = text.substr(0, text.find('\0'));
  if (old_part.empty()) return std::string(text);

  std::string result;
  result.reserve(text.size());
  for (size_t found; (found = text.find(old_part)) != std::string_view::npos;) {
    result.append(text.substr(0, found)).append(new_part);
    text.remove_prefix(found + old_part.size());
  }
  return result.append(text);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find(kCrLf, start)) != std::string_view::npos; start = end + 2)
    lines.emplace_back(text.substr(start, end - start));
  lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> SplitByCharSet(std::string_view separators, std::string_view text) {
  std::vector<std::string> items;
  const size_t first = text.find_first_not_of(separators);
  text.remove_prefix(first == std::string_view::npos ? text.size() : first);
  for (size_t end; (end = text.find_first_of(separators)) != std::string_view::npos;) {
    items.push_back(Trim(text.substr(0, end)));
    text.remove_prefix(end + 1);
  }
  if (std::string rest = Trim(text); !rest.empty()) items.push_back(std::move(rest));
  return items;
}
