#pragma once
// What the capture program holds and shows: the picture, its zoomed copy while a zoom is in
// effect, the rectangles and the drawing aids. The view and the output are never held whole:
// each is composed, a part at a time, when it is shown, saved, printed or copied.
#include <optional>
#include <string>
#include <vector>

#include "capture/picture_part.h"
#include "capture/rect_editor.h"
#include "platform/gui/pixel_image.h"
#include "platform/runtime/function_ref.h"

enum class TZoomMethod { Fast, Precise, Unchosen };

/// Spreads the whole source over the whole target, the quick way.
using TFastScale = FunctionRef<void(const PixelView& source, const PixelView& target)>;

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
  /// A part of what the view shows, drawing aids included; the view is as large as Picture().
  void PaintView(const TPicturePart& part) const;
  TSize ViewSize() const { return {Picture().Width(), Picture().Height()}; }
  /// A part of the output as composed last; `part.whole` must be OutputSize().
  void PaintOutput(const TPicturePart& part) const;
  TSize OutputSize() const;
  /// The whole output as composed last: for saving.
  PixelImage Output() const;
  /// The output without its border: what is printed.
  PixelImage PlainOutput() const;

  /// Rescales picture and rectangles, or says why not. A target below the smallest zoom is
  /// ignored (nullopt). The method Unchosen keeps the picture unscaled. Where memory is short,
  /// the old zoomed copy is freed first; when even then there is no room, the picture goes back
  /// to 100 % and the outcome says so.
  std::optional<TZoomOutcome> ZoomTo(int percent, TZoomMethod method, TFastScale fast_scale);

  int Percent() const { return percent_; }
  TRectEditor& Editor() { return editor_; }
  const TRectEditor& Editor() const { return editor_; }
  const PixelImage& Picture() const { return zoomed_ ? *zoomed_ : picture_; }  // at the zoom
  bool Zoomed() const { return zoomed_.has_value(); }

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

  PixelImage picture_;                // unzoomed
  std::optional<PixelImage> zoomed_;  // at percent_, while that is not 100
  TRectEditor editor_;
  std::optional<TZrRect> guide_rect_;  // whose corners the guide lines go through
  std::vector<TMark> marks_;
  bool draw_border_ = false;
  int percent_ = 100;
};
