#include "logger/line_layout.h"

#include <algorithm>

namespace {

constexpr char kTab = '\t';

std::string Blanks(int count) {
  return std::string(std::max(count, 0), ' ');
}

}  // namespace

std::string ExpandLine(std::string_view line, int margin, int width) {
  width = std::min(width, kMaxTabColumn);
  const std::size_t tab = line.find(kTab);
  if (tab == std::string_view::npos) return Blanks(margin) + std::string(line);

  const int position = static_cast<int>(tab) + 1;
  const std::string_view after = line.substr(tab + 1);
  std::string result = Blanks(margin);
  if (position <= width) {
    result += line.substr(0, tab);
    result += Blanks(width + 1 - position - margin);
  } else {
    result += line.substr(0, std::max(width - 1, 0));
    result += ' ';
  }
  result += after;
  return result;
}
