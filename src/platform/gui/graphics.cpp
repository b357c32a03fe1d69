#include "platform/gui/graphics.h"

#include "platform/gui/bitmap.h"

void TFont::SetName(std::string name) {
  name_ = std::move(name);
  Changed();
}

void TFont::SetHeight(int height) {
  height_ = height;
  Changed();
}

void TFont::SetBold(bool bold) {
  bold_ = bold;
  Changed();
}

void TFont::SetColor(TColor color) {
  color_ = color;
  Changed();
}

void TFont::Assign(const TFont& other) {
  name_ = other.name_;
  height_ = other.height_;
  bold_ = other.bold_;
  color_ = other.color_;
  Changed();
}

HFONT TFont::Handle() {
  if (!handle_) {
    handle_.reset(CreateFontA(height_, 0, 0, 0, bold_ ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                              DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH, name_.c_str()));
  }
  return handle_.get();
}

void TFont::Changed() {
  handle_.reset();
  if (OnChange) OnChange();
}

void TPen::SetColor(TColor color) {
  color_ = color;
  handle_.reset();
}

void TPen::SetWidth(int width) {
  width_ = width;
  handle_.reset();
}

HPEN TPen::Handle() {
  if (!handle_) handle_.reset(CreatePen(PS_SOLID, width_, ColorToRGB(color_)));
  return handle_.get();
}

void TBrush::SetColor(TColor color) {
  color_ = color;
  handle_.reset();
}

HBRUSH TBrush::Handle() {
  if (style_ == TBrushStyle::Clear) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  if (!handle_) handle_.reset(CreateSolidBrush(ColorToRGB(color_)));
  return handle_.get();
}

void TCanvas::MoveTo(int x, int y) {
  MoveToEx(dc_, x, y, nullptr);
  pen_pos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
  const Selection pen(dc_, Pen.Handle());
  SetROP2(dc_, Pen.Mode() == TPenMode::NotXor ? R2_NOTXORPEN : R2_COPYPEN);
  MoveToEx(dc_, pen_pos_.x, pen_pos_.y, nullptr);
  ::LineTo(dc_, x, y);
  pen_pos_ = {x, y};
}

void TCanvas::Polyline(const POINT* points, int count) {
  const Selection pen(dc_, Pen.Handle());
  SetROP2(dc_, Pen.Mode() == TPenMode::NotXor ? R2_NOTXORPEN : R2_COPYPEN);
  ::Polyline(dc_, points, count);
}

void TCanvas::Rectangle(const RECT& rect) {
  const Selection pen(dc_, Pen.Handle());
  const Selection brush(dc_, Brush.Handle());
  SetROP2(dc_, Pen.Mode() == TPenMode::NotXor ? R2_NOTXORPEN : R2_COPYPEN);
  ::Rectangle(dc_, rect.left, rect.top, rect.right, rect.bottom);
}

void TCanvas::FillRect(const RECT& rect) {
  ::FillRect(dc_, &rect, Brush.Handle());
}

void TCanvas::FrameRect(const RECT& rect) {
  ::FrameRect(dc_, &rect, Brush.Handle());
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  const Selection font(dc_, Font.Handle());
  SetTextColor(dc_, ColorToRGB(Font.Color()));
  if (Brush.Style() == TBrushStyle::Clear) {
    SetBkMode(dc_, TRANSPARENT);
  } else {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, ColorToRGB(Brush.Color()));
  }
  ::TextOutA(dc_, x, y, text.data(), static_cast<int>(text.size()));
}

SIZE TCanvas::TextExtent(const std::string& text) {
  const Selection font(dc_, Font.Handle());
  SIZE size{};
  GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

COLORREF TCanvas::Pixel(int x, int y) const {
  return GetPixel(dc_, x, y);
}

void TCanvas::SetPixel(int x, int y, COLORREF color) {
  ::SetPixel(dc_, x, y, color);
}

void TCanvas::Draw(int x, int y, TBitmap& bitmap) {
  BitBlt(dc_, x, y, bitmap.Width(), bitmap.Height(), bitmap.Canvas().Handle(), 0, 0, SRCCOPY);
}

void TCanvas::StretchDraw(const RECT& rect, TBitmap& bitmap) {
  StretchBlt(dc_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
             bitmap.Canvas().Handle(), 0, 0, bitmap.Width(), bitmap.Height(), SRCCOPY);
}

void TCanvas::CopyRect(const RECT& destination, const TCanvas& source, const RECT& source_rect) {
  StretchBlt(dc_, destination.left, destination.top, destination.right - destination.left,
             destination.bottom - destination.top, source.Handle(), source_rect.left,
             source_rect.top, source_rect.right - source_rect.left,
             source_rect.bottom - source_rect.top, SRCCOPY);
}
