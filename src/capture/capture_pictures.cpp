#include "capture/capture_pictures.h"

#include <algorithm>
#include <new>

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

/// The zoomed picture, or the reason there is none.
struct TScaling {
  std::optional<PixelImage> picture;
  std::string error;
};

TScaling TryScaling(const PixelImage& source, TSize size, TZoomMethod method,
                    TFastScale fast_scale) {
  try {
    return {Scaled(source, size, method, fast_scale), ""};
  } catch (const std::bad_alloc&) {
    return {std::nullopt, NotEnoughMemoryText(size.Width, size.Height)};
  } catch (const Exception& error) {
    return {std::nullopt, error.what()};
  }
}

}  // namespace

void TCapturePictures::SetPicture(PixelImage picture) {
  zoomed_.reset();
  picture_ = std::move(picture);
}

void TCapturePictures::Reset() {
  if (picture_.Empty()) return;
  zoomed_.reset();
  guide_rect_.reset();
  marks_.clear();
  editor_.Reset({picture_.Width(), picture_.Height()});
  percent_ = 100;
}

std::vector<TZrRect> TCapturePictures::ClearedAreas() const {
  std::vector<TZrRect> areas;
  for (int index = 2; index < editor_.Count(); ++index) areas.push_back(editor_.Rect(index));
  return areas;
}

void TCapturePictures::Compose(bool draw_border) {
  if (!HasPicture()) return;
  draw_border_ = draw_border;
  guide_rect_.reset();  // the view is drawn afresh
  marks_.clear();
  DrawGuides(editor_.CurrentRect());
}

void TCapturePictures::PaintView(const TPicturePart& part) const {
  if (!HasPicture()) {
    FillRect(part, part.Bounds(), kClearColor);
    return;
  }
  ComposeViewPart(part, Picture().View(), editor_.MainRect(), ClearedAreas(), draw_border_);
  for (const TMark& mark : marks_) {
    switch (mark.kind) {
      case TMark::Kind::Vertical:
        XorGuideLine(part, {mark.where.Left, 0});
        break;
      case TMark::Kind::Horizontal:
        XorGuideLine(part, {0, mark.where.Left});
        break;
      case TMark::Kind::Band:
        XorRubberBand(part, Corner(mark.where), {mark.where.Right, mark.where.Bottom});
        break;
    }
  }
}

TSize TCapturePictures::OutputSize() const {
  if (!HasPicture()) return {};
  return ::OutputSize(editor_.MainRect());
}

void TCapturePictures::PaintOutput(const TPicturePart& part) const {
  if (!HasPicture()) return;
  ComposeOutputPart(part, Picture().View(), editor_.MainRect(), ClearedAreas(), draw_border_);
}

PixelImage TCapturePictures::Output() const {
  const TSize size = OutputSize();
  PixelImage output(size.Width, size.Height);
  PaintOutput(TPicturePart::Whole(output.View()));
  return output;
}

PixelImage TCapturePictures::PlainOutput() const {
  if (!HasPicture()) return {};
  return ComposeOutput(Picture().View(), editor_.MainRect(), ClearedAreas());
}

std::optional<TZoomOutcome> TCapturePictures::ZoomTo(int percent, TZoomMethod method,
                                                     TFastScale fast_scale) {
  if (percent < kMinZoomPercent || !HasPicture()) return std::nullopt;
  TZoomOutcome outcome;
  outcome.old_percent = percent_;
  const TSize unzoomed{picture_.Width(), picture_.Height()};
  const std::optional<TSize> size = ZoomedSize(unzoomed, percent);
  if (!size) {
    outcome.error = Format("The picture cannot be shown at %d %%: that is %s.", percent,
                           percent < percent_ ? "less than one pixel" : "too large");
    return outcome;
  }
  outcome.old_trim_corner = Corner(editor_.MainRect());
  TScaling scaling;
  if (*size != unzoomed) {
    scaling = TryScaling(picture_, *size, method, fast_scale);
    if (!scaling.picture && zoomed_) {
      // The old zoomed copy makes room for the new one; without either the picture is at 100 %.
      zoomed_.reset();
      editor_.Rescale(unzoomed);
      percent_ = 100;
      scaling = TryScaling(picture_, *size, method, fast_scale);
    }
    if (!scaling.picture) {
      outcome.error = scaling.error;
      outcome.new_trim_corner = Corner(editor_.MainRect());
      return outcome;
    }
  }
  zoomed_ = std::move(scaling.picture);
  editor_.Rescale(*size);
  percent_ = percent;
  outcome.new_trim_corner = Corner(editor_.MainRect());
  outcome.done = true;
  return outcome;
}

void TCapturePictures::Toggle(const TMark& mark) {
  const auto found = std::find(marks_.begin(), marks_.end(), mark);
  if (found == marks_.end()) {
    marks_.push_back(mark);
  } else {
    marks_.erase(found);
  }
}

void TCapturePictures::XorGuide(TPoint point) {
  if (point.Y != 0) Toggle({TMark::Kind::Horizontal, {point.Y, 0, 0, 0}});
  if (point.X != 0) Toggle({TMark::Kind::Vertical, {point.X, 0, 0, 0}});
}

void TCapturePictures::EraseGuides() {
  if (!guide_rect_) return;
  XorGuide(Corner(*guide_rect_));
  XorGuide({guide_rect_->Right, guide_rect_->Bottom});
  guide_rect_.reset();
}

void TCapturePictures::DrawGuides(const TZrRect& rect) {
  EraseGuides();
  XorGuide(Corner(rect));
  XorGuide({rect.Right, rect.Bottom});
  guide_rect_ = rect;
}

void TCapturePictures::XorBand(TPoint a, TPoint b) {
  Toggle({TMark::Kind::Band, {a.X, a.Y, b.X, b.Y}});
}
