#pragma once
// Where the capture program keeps its settings, below HKEY_CURRENT_USER.

inline constexpr char kCaptureKey[] = "\\Software\\Kelmar\\ZrCapture";

inline constexpr char kCapturePathValue[] = "CapturePath";
inline constexpr char kReadPathValue[] = "ReadPath";
inline constexpr char kAutoSaveValue[] = "AutoSaveToClipboard";
inline constexpr char kDrawBorderValue[] = "DrawBorder";
inline constexpr char kLastSaveExtValue[] = "LastSaveExt";

inline constexpr char kDefaultSaveExt[] = "BMP";
