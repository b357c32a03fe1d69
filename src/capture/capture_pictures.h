#pragma once
// What the capture program holds and shows: the picture, the zoom, the rectangles and the drawing
// aids. A precise zoom holds a zoomed copy of the picture; a fast one holds none, and each part
// of the zoomed picture is scaled from the picture when it is needed. The view and the output are
// never held whole either: each is composed, a part at a time, when it is shown, saved, printed
// or copied.
#include <optional>
#include <string>
#include <vector>

#include "capture/picture_part.h"
#include "capture/rect_editor.h"
#include "platform/gui/pixel_image.h"
#include "platform/runtime/function_ref.h"

enum class TZoomMethod { Fast, Precise, Unchosen };

struct TZoomOutcome {
  bool done = false;
  std::string error;  // why the zoom was not made, when not done
  TPoint old_trim_corner;
  TPoint new_trim_corner;
  int old_percent = 100;
};

class TCapturePictures {
 public:
  /// True from the first capture or read on.
  bool HasPicture() const { return editor_.HasRects(); }

  /// A new capture or file. Drops the zoomed copy; Reset must follow.
  void SetPicture(PixelImage picture);
  /// The unzoomed picture at 100 %, the whole image the only rectangle. Nothing before the first
  /// picture.
  void Reset();

  /// Takes the rectangles as they now are: the view and the output follow them, with the border
  /// when `draw_border` is set, and the guides stand through the current rectangle's corners.
  void Compose(bool draw_border);
  /// A part of what the view shows, drawing aids included; the view is as large as the picture
  /// at the zoom.
  void PaintView(const TPicturePart& part) const;
  TSize ViewSize() const { return PictureSize(); }
  /// A part of the output as composed last; `part.whole` must be OutputSize().
  void PaintOutput(const TPicturePart& part) const;
  TSize OutputSize() const;
  /// The whole output as composed last: for saving. Throws EInvalidImage when there is no
  /// memory for it.
  PixelImage Output() const;
  /// The output without its border: what is printed. Throws as Output() does.
  PixelImage PlainOutput() const;

  /// Rescales picture and rectangles, or says why not. A target below the smallest zoom is
  /// ignored (nullopt). The method Unchosen keeps the picture unscaled. Where memory is short
  /// for a zoomed copy, the old one is freed first; when even then there is no room, the picture
  /// goes back to 100 % and the outcome says so. Zoom Fast makes no copy.
  std::optional<TZoomOutcome> ZoomTo(int percent, TZoomMethod method);

  int Percent() const { return percent_; }
  TRectEditor& Editor() { return editor_; }
  const TRectEditor& Editor() const { return editor_; }
  /// The size of the picture at the zoom, which is the view's.
  TSize PictureSize() const;
  /// Whether a zoomed copy of the picture is held beside it.
  bool HoldsZoomedCopy() const { return zoomed_.has_value(); }

  // The drawing aids on the view. Each inverts what it passes over, so that a second drawing
  // takes it away.
  void EraseGuides();
  void DrawGuides(const TZrRect& rect);
  void XorBand(TPoint a, TPoint b);
  void XorGuide(TPoint point);

 private:
  /// One line or band that is inverted on the view.
  struct TMark {
    enum class Kind { Vertical, Horizontal, Band };
    Kind kind;
    TZrRect where;  // a line's x or y in Left, or the band
    friend bool operator==(const TMark&, const TMark&) = default;
  };
  void Toggle(const TMark& mark);
  std::vector<TZrRect> ClearedAreas() const;
  /// Composes a part a band of rows at a time; `compose` gets each band and the picture at the
  /// zoom, which holds at least the pixels that `needs` names for that band.
  void InBands(
      const TPicturePart& part, FunctionRef<TZrRect(const TZrRect& band)> needs,
      FunctionRef<void(const TPicturePart& band, const TPicturePart& picture)> compose) const;
  void ComposeOutputInto(const TPicturePart& part, bool border) const;
  PixelImage ComposedOutput(bool border) const;

  PixelImage picture_;                // unzoomed
  std::optional<PixelImage> zoomed_;  // at percent_, made by the zoom methods that hold a copy
  std::optional<TSize> quick_size_;   // at percent_, scaled on demand from picture_ (Zoom Fast)
  mutable std::vector<Rgb> scaled_;   // the part scaled last, kept for its memory
  TRectEditor editor_;
  std::optional<TZrRect> guide_rect_;  // whose corners the guide lines go through
  std::vector<TMark> marks_;
  bool draw_border_ = false;
  int percent_ = 100;
};
