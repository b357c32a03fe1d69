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

constexpr int kBandPixels = 1 << 18;  // a band of a megabyte

/// The zoomed copy that the method holds: Precise and Unchosen.
PixelImage Scaled(const PixelImage& source, TSize size, TZoomMethod method) {
  PixelImage zoomed(size.Width, size.Height);
  switch (method) {
    case TZoomMethod::Precise:
      ScaleNearest(source.View(), zoomed.View());
      break;
    case TZoomMethod::Fast:  // scaled on demand, never held whole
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

TScaling TryScaling(const PixelImage& source, TSize size, TZoomMethod method) {
  try {
    return {Scaled(source, size, method), ""};
  } catch (const std::bad_alloc&) {
    return {std::nullopt, NotEnoughMemoryText(size.Width, size.Height)};
  } catch (const Exception& error) {
    return {std::nullopt, error.what()};
  }
}

}  // namespace

void TCapturePictures::SetPicture(PixelImage picture) {
  zoomed_.reset();
  quick_size_.reset();
  picture_ = std::move(picture);
}

void TCapturePictures::Reset() {
  if (picture_.Empty()) return;
  zoomed_.reset();
  quick_size_.reset();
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

TSize TCapturePictures::PictureSize() const {
  if (zoomed_) return {zoomed_->Width(), zoomed_->Height()};
  if (quick_size_) return *quick_size_;
  return {picture_.Width(), picture_.Height()};
}

void TCapturePictures::InBands(
    const TPicturePart& part, FunctionRef<TZrRect(const TZrRect& band)> needs,
    FunctionRef<void(const TPicturePart& band, const TPicturePart& picture)> compose) const {
  if (!quick_size_) {
    compose(part, TPicturePart::Whole(zoomed_ ? zoomed_->View() : picture_.View()));
    return;
  }
  const TZrRect bounds = part.Bounds();
  if (bounds.IsEmpty()) return;
  const int band_rows = std::clamp(kBandPixels / part.pixels.width, 1, part.pixels.height);
  for (int top = bounds.Top; top < bounds.Bottom; top += band_rows) {
    const TPicturePart band = part.Rows(top, std::min(top + band_rows, bounds.Bottom));
    const TZrRect needed = needs(band.Bounds());
    TPicturePart picture{{}, {needed.Left, needed.Top}, *quick_size_};
    if (!needed.IsEmpty()) {
      const int width = needed.Right - needed.Left;
      const int height = needed.Bottom - needed.Top;
      scaled_.resize(static_cast<size_t>(width) * height);
      picture.pixels = {scaled_.data(), width, height, width};
      ScaleQuick(picture_.View(), picture);
    }
    compose(band, picture);
  }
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
  const TZrRect trim = editor_.MainRect();
  const std::vector<TZrRect> cleared = ClearedAreas();
  InBands(
      part, [&](const TZrRect& band) { return PictureInView(band, trim, PictureSize()); },
      [&](const TPicturePart& band, const TPicturePart& picture) {
        ComposeViewPart(band, picture, trim, cleared, draw_border_);
      });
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

void TCapturePictures::ComposeOutputInto(const TPicturePart& part, bool border) const {
  const TZrRect trim = editor_.MainRect();
  const std::vector<TZrRect> cleared = ClearedAreas();
  InBands(
      part, [&](const TZrRect& band) { return PictureInOutput(band, trim, PictureSize()); },
      [&](const TPicturePart& band, const TPicturePart& picture) {
        ComposeOutputPart(band, picture, trim, cleared, border);
      });
}

void TCapturePictures::PaintOutput(const TPicturePart& part) const {
  if (!HasPicture()) return;
  ComposeOutputInto(part, draw_border_);
}

PixelImage TCapturePictures::ComposedOutput(bool border) const {
  if (!HasPicture()) return {};
  const TSize size = OutputSize();
  PixelImage output(size.Width, size.Height);
  ComposeOutputInto(TPicturePart::Whole(output.View()), border);
  return output;
}

PixelImage TCapturePictures::Output() const {
  return ComposedOutput(draw_border_);
}

PixelImage TCapturePictures::PlainOutput() const {
  return ComposedOutput(false);
}

std::optional<TZoomOutcome> TCapturePictures::ZoomTo(int percent, TZoomMethod method) {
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
  const bool quick = *size != unzoomed && method == TZoomMethod::Fast;
  if (*size != unzoomed && !quick) {
    scaling = TryScaling(picture_, *size, method);
    if (!scaling.picture && zoomed_) {
      // The old zoomed copy makes room for the new one; without either the picture is at 100 %.
      zoomed_.reset();
      quick_size_.reset();
      editor_.Rescale(unzoomed);
      percent_ = 100;
      scaling = TryScaling(picture_, *size, method);
    }
    if (!scaling.picture) {
      outcome.error = scaling.error;
      outcome.new_trim_corner = Corner(editor_.MainRect());
      return outcome;
    }
  }
  zoomed_ = std::move(scaling.picture);
  quick_size_.reset();
  if (quick) quick_size_ = *size;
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
