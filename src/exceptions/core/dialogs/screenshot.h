#pragma once

// The picture of the screen that travels with a report: taken before any of the library's windows
// shows, written as an 8-bit palette PNG only when the report is sent.

#include <windows.h>

#include <string>

#include "platform/runtime/stream.h"

struct ScreenshotSource {
  bool foreground_window = false;  // only the foreground window, else its monitor
  HWND focus = nullptr;            // the window that had the focus: framed in red
  HCURSOR cursor = nullptr;        // the cursor at the time of the error: drawn where it is
};

/// Takes the picture in place of any earlier one. A failure leaves no picture and nothing held.
void CaptureScreen(const ScreenshotSource& source);
bool HasScreenshot();
/// Reduces the picture to 256 colours and writes it as PNG. Nothing without a picture. Throws
/// what the stream throws.
void WritePngStream(TStream& stream);
/// Nothing for an empty name or without a picture; a file that cannot be written is left out.
void SaveScreenshotFile(const std::string& file_name);
/// Gives back every GDI object and device context of the picture.
void ReleaseScreenshot();
