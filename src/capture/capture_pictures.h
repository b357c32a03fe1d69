#pragma once
// What the capture program holds and shows: the picture at the current zoom, its unzoomed copy,
// the rectangles, the view's picture with its drawing aids, and the composed output.
#include <optional>
#include <string>

#include "capture/rect_editor.h"
#include "platform/gui/pixel_image.h"
#include "platform/runtime/function_ref.h"

enum class TZoomMethod { Fast, Precise, Unchosen };

/// Spreads the whole source over the whole target, the window system's quick way.
using TFastScale = FunctionRef<void(const PixelView& source, const PixelView& target)>;

struct TZoomOutcome {
  bool done = false;
  std::string error;  // why nothing changed, when not done
  TPoint old_trim_corner;
  TPoint new_trim_corner;
  int old_percent = 100;
};

class TCapturePictures {
 public:
  /// True from the first capture or read on.
  bool HasPicture() const { return editor_.HasRects(); }

  /// A new capture or file. Drops the unzoomed copy; Reset must follow.
  void SetPicture(PixelImage picture);
  /// The unzoomed picture at 100 %, the whole image the only rectangle. Nothing before the first
  /// picture.
  void Reset();

  /// Composes the output and the view from the rectangles: see composition.h. The guides then
  /// stand through the current rectangle's corners.
  void Compose(bool draw_border);
  /// The output without its border, as the view shows it: what is printed.
  PixelImage PlainOutput() const;

  /// Rescales picture and rectangles, or changes nothing and says why. A target below the
  /// smallest zoom is ignored (nullopt). The method Unchosen keeps the picture unscaled.
  std::optional<TZoomOutcome> ZoomTo(int percent, TZoomMethod method, TFastScale fast_scale);

  int Percent() const { return percent_; }
  TRectEditor& Editor() { return editor_; }
  const TRectEditor& Editor() const { return editor_; }
  const PixelImage& Picture() const { return picture_; }  // at the current zoom
  const PixelImage& View() const { return view_; }
  const PixelImage& Output() const { return output_; }
  bool Zoomed() const { return unzoomed_.has_value(); }

  // The drawing aids on the view's picture.
  void EraseGuides();
  void DrawGuides(const TZrRect& rect);
  void XorBand(TPoint a, TPoint b);
  void XorGuide(TPoint point);

 private:
  PixelImage picture_;
  std::optional<PixelImage> unzoomed_;
  PixelImage view_;
  PixelImage output_;
  TRectEditor editor_;
  std::optional<TZrRect> guide_rect_;  // whose corners the guide lines go through
  int percent_ = 100;
};
