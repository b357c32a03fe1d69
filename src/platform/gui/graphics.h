#pragma once

// Fonts, brushes and the canvas that writes with them. Each object makes its GDI object on first
// use after a change, and owns it.

#include <windows.h>

#include <functional>
#include <string>

#include "platform/gui/message.h"
#include "platform/runtime/gdi_handles.h"

/// Fixed asks for a monospaced face of the modern family, which stands in where the named face
/// is missing.
enum class TFontPitch { Default, Fixed };

class TFont {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  /// Negative: the character height in pixels; positive: the cell height.
  int Height() const { return height_; }
  void SetHeight(int height);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch pitch);
  /// Text is written in the system's colour for window text.
  TColor Color() const { return clWindowText; }
  void Assign(const TFont& other);

  HFONT Handle();
  /// Told of every change.
  std::function<void()> OnChange;

 private:
  void Changed();

  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TFontPitch pitch_ = TFontPitch::Default;
  UniqueFont handle_;
};

class TBrush {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  HBRUSH Handle();

 private:
  TColor color_ = clWhite;
  UniqueBrush handle_;
};

/// Measures and writes text on a device context that someone else owns, such as a printer's,
/// with its font selected for each call.
class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC Handle() const { return dc_; }
  void SetHandle(HDC dc) { dc_ = dc; }

  TFont Font;

  SIZE TextExtent(const std::string& text);
  int TextHeight(const std::string& text) { return TextExtent(text).cy; }

 private:
  HDC dc_ = nullptr;
};
