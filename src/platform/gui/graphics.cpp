#include "platform/gui/graphics.h"

void TFont::SetName(std::string name) {
  name_ = std::move(name);
  Changed();
}

void TFont::SetHeight(int height) {
  height_ = height;
  Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
  pitch_ = pitch;
  Changed();
}

void TFont::Assign(const TFont& other) {
  name_ = other.name_;
  height_ = other.height_;
  pitch_ = other.pitch_;
  Changed();
}

HFONT TFont::Handle() {
  if (!handle_) {
    const DWORD pitch_and_family =
        pitch_ == TFontPitch::Fixed ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH | FF_DONTCARE;
    handle_.reset(CreateFontA(height_, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              pitch_and_family, name_.c_str()));
  }
  return handle_.get();
}

void TFont::Changed() {
  handle_.reset();
  if (OnChange) OnChange();
}

void TBrush::SetColor(TColor color) {
  color_ = color;
  handle_.reset();
}

HBRUSH TBrush::Handle() {
  if (!handle_) handle_.reset(CreateSolidBrush(ColorToRGB(color_)));
  return handle_.get();
}

SIZE TCanvas::TextExtent(const std::string& text) {
  const Selection font(dc_, Font.Handle());
  SIZE size{};
  GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
  return size;
}
