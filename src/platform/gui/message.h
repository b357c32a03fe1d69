#pragma once

// What a control's window procedure and its events are given.

#include <windows.h>

#include <cstdint>

/// One window message; the handler that deals with it sets Result.
struct TMessage {
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
  LRESULT Result = 0;
};

enum class TMouseButton { Left, Right, Middle };

/// Keys and buttons held during an event.
struct TShiftState {
  enum : std::uint8_t {
    Shift = 1,
    Alt = 2,
    Ctrl = 4,
    Left = 8,
    Right = 16,
    Middle = 32,
    Double = 64
  };
  std::uint8_t bits = 0;

  bool Has(std::uint8_t bit) const { return (bits & bit) != 0; }
};

/// From the key flags of a mouse message, with the Alt key's state added.
TShiftState MouseShiftState(WPARAM key_flags);

/// The state of Shift, Ctrl and Alt now, for a key event.
TShiftState KeyboardShiftState();

/// Colours are RGB values or, with kSystemColor set, one of the system's colour indexes.
using TColor = std::uint32_t;
inline constexpr TColor kSystemColor = 0x80000000;
inline constexpr TColor clBlack = RGB(0, 0, 0);
inline constexpr TColor clWhite = RGB(255, 255, 255);
inline constexpr TColor clRed = RGB(255, 0, 0);
inline constexpr TColor clLime = RGB(0, 255, 0);
inline constexpr TColor clYellow = RGB(255, 255, 0);
inline constexpr TColor clGray = RGB(128, 128, 128);
inline constexpr TColor clBtnFace = kSystemColor | COLOR_BTNFACE;
inline constexpr TColor clWindow = kSystemColor | COLOR_WINDOW;
inline constexpr TColor clWindowText = kSystemColor | COLOR_WINDOWTEXT;
inline constexpr TColor clInfoBk = kSystemColor | COLOR_INFOBK;

COLORREF ColorToRGB(TColor color);
