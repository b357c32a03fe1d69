#include "capture/capture_pictures.h"

#include <algorithm>
#include <new>
#include <vector>

#include "capture/composition.h"
#include "capture/nearest_zoom.h"
#include "capture/xor_marks.h"
#include "capture/zoom_geometry.h"
#include "platform/runtime/text.h"

namespace {

TPoint Corner(const TZrRect& rect) {
  return {rect.Left, rect.Top};
}

PixelImage Scaled(const PixelImage& source, TSize size, TZoomMethod method, TFastScale fast_scale) {
  if (size == TSize{source.Width(), source.Height()}) return source;
  PixelImage zoomed(size.Width, size.Height);
  switch (method) {
    case TZoomMethod::Precise:
      ScaleNearest(source.View(), zoomed.View());
      break;
    case TZoomMethod::Fast:
      fast_scale(source.View(), zoomed.View());
      break;
    case TZoomMethod::Unchosen:  // unscaled, cut or padded to the new size
      for (int y = 0; y < std::min(size.Height, source.Height()); ++y) {
        std::copy_n(source.View().Row(y), std::min(size.Width, source.Width()),
                    zoomed.View().Row(y));
      }
      break;
  }
  return zoomed;
}

std::vector<TZrRect> ClearedAreas(const TRectEditor& editor) {
  std::vector<TZrRect> areas;
  for (int index = 2; index < editor.Count(); ++index) areas.push_back(editor.Rect(index));
  return areas;
}

}  // namespace

void TCapturePictures::SetPicture(PixelImage picture) {
  picture_ = std::move(picture);
  unzoomed_.reset();
}

void TCapturePictures::Reset() {
  if (picture_.Empty() && !unzoomed_) return;
  if (unzoomed_) picture_ = *unzoomed_;
  view_ = picture_;
  guide_rect_.reset();
  editor_.Reset({picture_.Width(), picture_.Height()});
  percent_ = 100;
}

void TCapturePictures::Compose(bool draw_border) {
  if (!HasPicture()) return;
  const TZrRect& main = editor_.MainRect();
  const std::vector<TZrRect> cleared = ClearedAreas(editor_);
  ComposeOutput(picture_.View(), main, cleared, output_);
  ComposeView(view_.View(), output_.View(), main);
  if (draw_border) DrawOutputBorder(output_.View(), main, cleared);
  guide_rect_.reset();  // the view was drawn afresh
  DrawGuides(editor_.CurrentRect());
}

PixelImage TCapturePictures::PlainOutput() const {
  if (!HasPicture()) return {};
  return ComposeOutput(picture_.View(), editor_.MainRect(), ClearedAreas(editor_));
}

std::optional<TZoomOutcome> TCapturePictures::ZoomTo(int percent, TZoomMethod method,
                                                     TFastScale fast_scale) {
  if (percent < kMinZoomPercent || !HasPicture()) return std::nullopt;
  TZoomOutcome outcome;
  outcome.old_percent = percent_;
  const PixelImage& source = unzoomed_ ? *unzoomed_ : picture_;
  const std::optional<TSize> size = ZoomedSize({source.Width(), source.Height()}, percent);
  if (!size) {
    outcome.error = Format("The picture cannot be shown at %d %%: that is %s.", percent,
                           percent < percent_ ? "less than one pixel" : "too large");
    return outcome;
  }
  // Everything new is made before anything changes, so that a failure leaves all as it was.
  PixelImage zoomed;
  PixelImage view;
  PixelImage output;
  TRectEditor editor = editor_;
  try {
    zoomed = Scaled(source, *size, method, fast_scale);
    view = zoomed;
    editor.Rescale(*size);
    const TZrRect main = editor.MainRect().Normalized();
    output.SetSize(main.Width(), main.Height());  // room for the composition that follows
  } catch (const std::bad_alloc&) {
    outcome.error = Format("There is not enough memory for the picture at %d %%.", percent);
    return outcome;
  } catch (const Exception& error) {
    outcome.error = error.what();
    return outcome;
  }

  outcome.old_trim_corner = Corner(editor_.MainRect());
  if (!unzoomed_) unzoomed_ = std::move(picture_);
  picture_ = std::move(zoomed);
  view_ = std::move(view);
  output_ = std::move(output);
  editor_ = std::move(editor);
  percent_ = percent;
  outcome.new_trim_corner = Corner(editor_.MainRect());
  outcome.done = true;
  return outcome;
}

void TCapturePictures::EraseGuides() {
  if (!guide_rect_) return;
  XorGuideLine(view_.View(), {guide_rect_->Left, guide_rect_->Top});
  XorGuideLine(view_.View(), {guide_rect_->Right, guide_rect_->Bottom});
  guide_rect_.reset();
}

void TCapturePictures::DrawGuides(const TZrRect& rect) {
  EraseGuides();
  XorGuideLine(view_.View(), {rect.Left, rect.Top});
  XorGuideLine(view_.View(), {rect.Right, rect.Bottom});
  guide_rect_ = rect;
}

void TCapturePictures::XorBand(TPoint a, TPoint b) {
  XorRubberBand(view_.View(), a, b);
}

void TCapturePictures::XorGuide(TPoint point) {
  XorGuideLine(view_.View(), point);
}
