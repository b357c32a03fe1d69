#include "capture/rect_editor.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "capture/capture_checks.h"
#include "capture/zoom_geometry.h"
#include "platform/runtime/exception.h"

namespace {

constexpr int kGrip = 1;       // how far from a side a press still grabs it
constexpr int kClickSize = 5;  // a band smaller than this both ways is a click

bool Near(int a, int b) {
  return std::llabs(static_cast<std::int64_t>(a) - b) <= kGrip;
}

}  // namespace

void TRectEditor::Reset(TSize picture) {
  Clear();
  picture_ = picture;
  Append({0, 0, picture.Width, picture.Height});
}

void TRectEditor::Clear() {
  entries_.clear();
  cur_idx_ = -1;
  side_ = TSide::None;
  banding_ = false;
}

const TZrRect& TRectEditor::Rect(int index) const {
  Assert(index >= 0 && index < Count(), kAssertionFailure, kCaptureSource);
  return entries_[index].rect;
}

const TZrRect& TRectEditor::MainRect() const {
  Assert(HasRects(), kAssertionFailure, kCaptureSource);
  return entries_[Count() >= 2 ? 1 : 0].rect;
}

const TZrRect& TRectEditor::CurrentRect() const {
  Assert(HasRects() && cur_idx_ >= 0 && cur_idx_ < Count(), kAssertionFailure, kCaptureSource);
  return entries_[cur_idx_].rect;
}

TZrRect& TRectEditor::Current() {
  return const_cast<TZrRect&>(CurrentRect());
}

bool TRectEditor::RemoveRect() {
  if (cur_idx_ < 2) return false;
  Assert(cur_idx_ < Count(), kAssertionFailure, kCaptureSource);
  entries_.erase(entries_.begin() + cur_idx_);
  --cur_idx_;
  return true;
}

void TRectEditor::Append(const TZrRect& rect) {
  entries_.push_back({rect, rect, picture_});
  cur_idx_ = Count() - 1;
}

void TRectEditor::Edited(int index) {
  entries_[index].anchor = entries_[index].rect;
  entries_[index].anchor_picture = picture_;
}

TPress TRectEditor::Press(TPoint point) {
  side_ = TSide::None;
  banding_ = false;
  if (!HasRects()) return {};
  const TZrRect& rect = CurrentRect();
  if (Near(point.X, rect.Left)) {
    side_ = TSide::Left;
  } else if (Near(rect.Right, point.X)) {
    side_ = TSide::Right;
  } else if (Near(point.Y, rect.Top)) {
    side_ = TSide::Top;
  } else if (Near(rect.Bottom, point.Y)) {
    side_ = TSide::Bottom;
  }
  switch (side_) {
    case TSide::Left:
    case TSide::Right: {
      const int x = side_ == TSide::Left ? rect.Left : rect.Right;
      guide_pt_ = {x, 0};
      return {TPress::Kind::SideGrabbed, {x, point.Y}, TEditCursor::HSplit};
    }
    case TSide::Top:
    case TSide::Bottom: {
      const int y = side_ == TSide::Top ? rect.Top : rect.Bottom;
      guide_pt_ = {0, y};
      return {TPress::Kind::SideGrabbed, {point.X, y}, TEditCursor::VSplit};
    }
    case TSide::None:
      break;
  }
  for (int index = Count() - 1; index >= 2; --index) {
    if (entries_[index].rect.Normalized().Contains(point)) {
      cur_idx_ = index;
      return {TPress::Kind::AreaSelected, point, TEditCursor::Default};
    }
  }
  banding_ = true;
  band_start_ = band_end_ = point;
  return {TPress::Kind::BandStarted, point, TEditCursor::Default};
}

TPoint TRectEditor::HoldInsideMain(TPoint point) const {
  const TZrRect main = MainRect().Normalized();
  return {std::clamp(point.X, main.Left, main.Right), std::clamp(point.Y, main.Top, main.Bottom)};
}

std::optional<TPoint> TRectEditor::Drag(TPoint point) {
  if (!HasRects()) return std::nullopt;
  if (banding_) {
    band_end_ = point;
    return std::nullopt;
  }
  if (side_ == TSide::None) return std::nullopt;
  std::optional<TPoint> held;
  if (CurrentIsClearedArea()) {
    const TPoint inside = HoldInsideMain(point);
    if (inside != point) held = inside;
    point = inside;
  }
  const bool vertical = side_ == TSide::Left || side_ == TSide::Right;
  guide_pt_ = vertical ? TPoint{point.X, 0} : TPoint{0, point.Y};
  return held;
}

TRelease TRectEditor::Release(TPoint point) {
  if (!HasRects()) return TRelease::Nothing;
  if (banding_) {
    banding_ = false;
    band_end_ = point;
    const TZrRect band =
        TZrRect(band_start_.X, band_start_.Y, band_end_.X, band_end_.Y).Normalized();
    if (band.Width() < kClickSize && band.Height() < kClickSize) {
      cur_idx_ = Count() >= 2 ? 1 : 0;
      return TRelease::Click;
    }
    if (Count() == 1) {
      Append(band);
    } else if (const TZrRect area = band.Intersect(MainRect().Normalized()); !area.IsEmpty()) {
      Append(area);
    }
    side_ = TSide::None;
    return TRelease::Changed;
  }
  if (side_ == TSide::None) return TRelease::Nothing;
  if (CurrentIsClearedArea()) point = HoldInsideMain(point);
  TZrRect& rect = Current();
  switch (side_) {
    case TSide::Left:
      rect.Left = point.X;
      break;
    case TSide::Right:
      rect.Right = point.X;
      break;
    case TSide::Top:
      rect.Top = point.Y;
      break;
    case TSide::Bottom:
      rect.Bottom = point.Y;
      break;
    case TSide::None:
      break;
  }
  rect.Normalize();
  Edited(cur_idx_);
  side_ = TSide::None;
  return TRelease::Changed;
}

TEditCursor TRectEditor::HoverCursor(TPoint point) const {
  if (!HasRects() || cur_idx_ < 0) return TEditCursor::Default;
  const TZrRect& rect = CurrentRect();
  if (Near(point.X, rect.Left) || Near(point.X, rect.Right)) return TEditCursor::SizeWE;
  if (Near(point.Y, rect.Top) || Near(point.Y, rect.Bottom)) return TEditCursor::SizeNS;
  return TEditCursor::Default;
}

bool TRectEditor::HandleArrow(TArrow arrow, TKeyModifiers shift) {
  if (!HasRects() || cur_idx_ < 0) return false;
  TZrRect& rect = Current();
  const TZrRect main = MainRect().Normalized();
  const bool bounded = CurrentIsClearedArea();
  // Which sides move and by how much, and the bound that a cleared area must keep.
  int* first = nullptr;
  int* second = nullptr;
  int step = 0;
  bool allowed = true;
  const bool backwards = arrow == TArrow::Left || arrow == TArrow::Up;
  const bool across = arrow == TArrow::Left || arrow == TArrow::Right;
  int& low = across ? rect.Left : rect.Top;
  int& high = across ? rect.Right : rect.Bottom;
  const int main_low = across ? main.Left : main.Top;
  const int main_high = across ? main.Right : main.Bottom;
  if (backwards) {
    step = -1;
    if (shift.Shift) {
      first = &high;
    } else {
      first = &low;
      if (shift.Ctrl) second = &high;
      allowed = !bounded || low - 1 >= main_low;
    }
  } else {
    step = 1;
    if (shift.Ctrl) {
      first = &low;
      second = &high;
      allowed = !bounded || high + 1 <= main_high;
    } else if (shift.Shift) {
      first = &high;
      allowed = !bounded || high + 1 <= main_high;
    } else if (!shift.Alt) {
      first = &low;
    }
  }
  if (first && allowed) {
    *first += step;
    if (second) *second += step;
    Edited(cur_idx_);
  }
  return true;
}

void TRectEditor::Rescale(TSize picture) {
  for (int index = 0; index < Count(); ++index) {
    Entry& entry = entries_[index];
    const ScaleRounding rounding = index >= 2 ? ScaleRounding::Outwards : ScaleRounding::Nearest;
    entry.rect = ScaleRect(entry.anchor, entry.anchor_picture, picture, rounding);
  }
  picture_ = picture;
}
