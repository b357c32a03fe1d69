#include "exceptions/core/web/framework_version.h"

#include <cstdint>

namespace {

/// The number that the next part of `rest` starts with; `rest` moves behind the part's point.
std::uint64_t TakePart(std::string_view& rest) {
  constexpr std::uint64_t kMostPart = 1'000'000'000;  // longer runs of digits compare as equal
  std::uint64_t number = 0;
  size_t index = 0;
  for (; index < rest.size() && rest[index] >= '0' && rest[index] <= '9'; ++index)
    if (number < kMostPart) number = number * 10 + static_cast<unsigned>(rest[index] - '0');
  const size_t point = rest.find('.', index);
  rest.remove_prefix(point == std::string_view::npos ? rest.size() : point + 1);
  return number;
}

}  // namespace

int CompareVersionTexts(std::string_view left, std::string_view right) {
  while (!left.empty() || !right.empty()) {
    const std::uint64_t a = TakePart(left), b = TakePart(right);
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}
