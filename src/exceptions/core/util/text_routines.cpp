#include "exceptions/core/util/text_routines.h"

#include <array>
#include <utility>

namespace {

bool IsControl(char c) {
  return static_cast<unsigned char>(c) < ' ';
}

void ReplaceEvery(std::string& text, std::string_view old_part, std::string_view new_part) {
  std::string result;
  size_t from = 0;
  for (size_t at = text.find(old_part); at != std::string::npos; at = text.find(old_part, from)) {
    result.append(text, from, at - from).append(new_part);
    from = at + old_part.size();
  }
  result.append(text, from);
  text = std::move(result);
}

// The ampersand goes first, so that the entities written after it stay as they are.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kHtmlReplacements = {{
    {"&", "&amp;"},
    {"\"", "&quot;"},
    {"'", "&#039;"},
    {"<", "&lt;"},
    {">", "&gt;"},
    {"  ", "&nbsp;&nbsp;"},
    {"\r\n", "<br>\r\n"},
}};

}  // namespace

std::string SingleLineText(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    if (!IsControl(text[at])) {
      result += text[at++];
      continue;
    }
    result += ' ';
    while (at < text.size() && IsControl(text[at])) ++at;
  }
  return result;
}

std::string PadText(std::string_view text, size_t width) {
  std::string result(text);
  if (result.size() < width) result.resize(width, ' ');
  return result;
}

std::string HtmlEscape(std::string_view text) {
  std::string result(text);
  for (const auto& [old_part, new_part] : kHtmlReplacements)
    ReplaceEvery(result, old_part, new_part);
  return result;
}
