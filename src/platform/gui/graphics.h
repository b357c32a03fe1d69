#pragma once

// Fonts, pens, brushes and the canvas that draws with them. Each object makes its GDI object on
// first use after a change, and owns it.

#include <windows.h>

#include <functional>
#include <string>

#include "platform/gui/message.h"
#include "platform/runtime/gdi_handles.h"

class TFont {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  /// Negative: the character height in pixels; positive: the cell height.
  int Height() const { return height_; }
  void SetHeight(int height);
  bool Bold() const { return bold_; }
  void SetBold(bool bold);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  void Assign(const TFont& other);

  HFONT Handle();
  /// Told of every change.
  std::function<void()> OnChange;

 private:
  void Changed();

  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  bool bold_ = false;
  TColor color_ = clWindowText;
  UniqueFont handle_;
};

enum class TPenMode { Copy, NotXor };

class TPen {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Width() const { return width_; }
  void SetWidth(int width);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode mode) { mode_ = mode; }

  HPEN Handle();

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  TPenMode mode_ = TPenMode::Copy;
  UniquePen handle_;
};

enum class TBrushStyle { Solid, Clear };

class TBrush {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style) { style_ = style; }

  HBRUSH Handle();

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = TBrushStyle::Solid;
  UniqueBrush handle_;
};

class TBitmap;

/// Draws on a device context that someone else owns: a window's, a bitmap's or a printer's.
/// Its pen, brush and font are selected into the context for each drawing call.
class TCanvas {
 public:
  TCanvas() = default;
  explicit TCanvas(HDC dc) : dc_(dc) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC Handle() const { return dc_; }
  void SetHandle(HDC dc) { dc_ = dc; }

  TPen Pen;
  TBrush Brush;
  TFont Font;

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  POINT PenPos() const { return pen_pos_; }
  void Polyline(const POINT* points, int count);
  /// Outlined with the pen, filled with the brush.
  void Rectangle(const RECT& rect);
  void FillRect(const RECT& rect);
  /// A one-pixel frame in the brush's colour.
  void FrameRect(const RECT& rect);
  void TextOut(int x, int y, const std::string& text);
  SIZE TextExtent(const std::string& text);
  int TextHeight(const std::string& text) { return TextExtent(text).cy; }
  int TextWidth(const std::string& text) { return TextExtent(text).cx; }

  COLORREF Pixel(int x, int y) const;
  void SetPixel(int x, int y, COLORREF color);

  /// Copies the bitmap unscaled with its top left corner at (x, y).
  void Draw(int x, int y, TBitmap& bitmap);
  /// Copies the whole bitmap, scaled, into the rectangle.
  void StretchDraw(const RECT& rect, TBitmap& bitmap);
  /// Copies, scaled when the sizes differ, a part of another canvas.
  void CopyRect(const RECT& destination, const TCanvas& source, const RECT& source_rect);

 private:
  HDC dc_ = nullptr;
  POINT pen_pos_{};
};
