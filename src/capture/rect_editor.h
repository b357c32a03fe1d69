#pragma once
// The rectangles of the image view and every edit of them by mouse and keyboard, apart from the
// drawing: the view asks, draws what the answers and the state say, and composes the output.
//
// Entry 0 is the whole image; entry 1, once drawn, the trim rectangle; from 2 on the cleared
// areas, oldest first. Each entry remembers its coordinates as last edited and the picture size
// they belong to, and a zoom scales from those, so that rounding never builds up.
#include <optional>
#include <vector>

#include "capture/zr_rect.h"

enum class TSide { None, Left, Top, Right, Bottom };

enum class TEditCursor { Default, SizeWE, SizeNS, HSplit, VSplit };

enum class TArrow { Left, Right, Up, Down };

struct TKeyModifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
};

/// What a press of the left button did.
struct TPress {
  enum class Kind { Nothing, SideGrabbed, AreaSelected, BandStarted };
  Kind kind = Kind::Nothing;
  TPoint pointer;  // SideGrabbed: where the pointer is put, on the side
  TEditCursor cursor = TEditCursor::Default;
};

/// What a release of the left button did.
enum class TRelease { Nothing, Click, Changed };

class TRectEditor {
 public:
  /// A new picture: the whole image is the only rectangle, and the current one.
  void Reset(TSize picture);
  void Clear();

  bool HasRects() const { return !entries_.empty(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  int CurIdx() const { return cur_idx_; }
  const TZrRect& Rect(int index) const;
  /// The trim rectangle, or the whole image while there is none. Asserts that there is a rectangle.
  const TZrRect& MainRect() const;
  const TZrRect& CurrentRect() const;
  bool CurrentIsClearedArea() const { return cur_idx_ > 1; }
  TSize Picture() const { return picture_; }

  /// Drops the current cleared area; the one before it becomes current. False when the current
  /// rectangle is not a cleared area.
  bool RemoveRect();

  // The left mouse button, in view coordinates. All do nothing before the first picture.
  TPress Press(TPoint point);
  /// With the button held. A dragged side of a cleared area stays inside the trim rectangle; the
  /// result is where the pointer is to be put when it was held back.
  std::optional<TPoint> Drag(TPoint point);
  TRelease Release(TPoint point);
  /// The cursor over the view while no button is held.
  TEditCursor HoverCursor(TPoint point) const;

  TSide Side() const { return side_; }
  bool Banding() const { return banding_; }
  TPoint BandStart() const { return band_start_; }
  TPoint BandEnd() const { return band_end_; }
  /// The guide line of the side being dragged: (x, 0) for a vertical one, (0, y) otherwise.
  TPoint GuidePt() const { return guide_pt_; }

  /// Nudges a border or the whole current rectangle by one pixel. False before the first picture.
  bool HandleArrow(TArrow arrow, TKeyModifiers shift);

  /// Scales every rectangle from its coordinates as last edited to a picture of the new size.
  /// A cleared area is rounded outwards, so that it never uncovers a pixel that it blanked.
  void Rescale(TSize picture);

 private:
  struct Entry {
    TZrRect rect;
    TZrRect anchor;
    TSize anchor_picture;
  };

  void Append(const TZrRect& rect);
  void Edited(int index);
  TZrRect& Current();
  TPoint HoldInsideMain(TPoint point) const;

  std::vector<Entry> entries_;
  int cur_idx_ = -1;
  TSize picture_;
  TSide side_ = TSide::None;
  bool banding_ = false;
  TPoint band_start_;
  TPoint band_end_;
  TPoint guide_pt_;
};
