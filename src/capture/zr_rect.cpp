#include "capture/zr_rect.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/runtime/exception.h"

namespace {

int Distance(int from, int to) {
  const std::int64_t distance = std::llabs(static_cast<std::int64_t>(to) - from);
  if (distance > INT32_MAX) throw Exception("Integer overflow in the size of a rectangle");
  return static_cast<int>(distance);
}

}  // namespace

int TZrRect::Width() const {
  return Distance(Left, Right);
}
int TZrRect::Height() const {
  return Distance(Top, Bottom);
}

void TZrRect::Normalize() {
  if (Right < Left) std::swap(Left, Right);
  if (Bottom < Top) std::swap(Top, Bottom);
}

TZrRect TZrRect::Normalized() const {
  TZrRect copy = *this;
  copy.Normalize();
  return copy;
}

TZrRect TZrRect::Intersect(const TZrRect& other) const {
  const TZrRect common(std::max(Left, other.Left), std::max(Top, other.Top),
                       std::min(Right, other.Right), std::min(Bottom, other.Bottom));
  if (common.Left >= common.Right || common.Top >= common.Bottom) return {};
  return common;
}
