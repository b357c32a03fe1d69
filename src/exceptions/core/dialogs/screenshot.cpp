#include "exceptions/core/dialogs/screenshot.h"

#include <memory>
#include <vector>

#include "exceptions/core/dialogs/octree_quantizer.h"
#include "exceptions/core/dialogs/png_writer.h"
#include "platform/runtime/files.h"
#include "platform/runtime/gdi_handles.h"

namespace {

constexpr COLORREF kFocusFrame = RGB(255, 0, 0);
constexpr int kCursorSize = 32;
constexpr WORD kPaletteVersion = 0x300;

using UniquePalette = Unique<HPALETTE, DeleteObject>;

/// The source window's DC, borrowed for the picture's life. For the desktop it is the screen's:
/// the desktop window's own DC may leave out the windows of other processes on top of it.
class SourceDc {
 public:
  explicit SourceDc(HWND window)
      : window_(window == GetDesktopWindow() ? nullptr : window), dc_(GetWindowDC(window_)) {}
  SourceDc(const SourceDc&) = delete;
  SourceDc& operator=(const SourceDc&) = delete;
  ~SourceDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

struct Screenshot {
  explicit Screenshot(HWND window) : source(window) {}

  // In this order, so that the memory DC goes first and nothing is deleted while selected.
  SourceDc source;
  UniqueBitmap bitmap;
  UniquePalette palette;
  UniqueDc memory;
  RECT area{};
  int width = 1;
  int height = 1;
};

std::unique_ptr<Screenshot>& Current() {
  static std::unique_ptr<Screenshot> current;
  return current;
}

/// The part of the screen to take: the foreground window, or the monitor it is on.
RECT CaptureArea(bool foreground_window, HWND& source, POINT& start) {
  RECT area{};
  start = {0, 0};
  if (foreground_window) {
    source = GetForegroundWindow();
    if (source && GetWindowRect(source, &area)) return area;
  }
  source = GetDesktopWindow();
  GetWindowRect(source, &area);
  using MonitorFromWindowProc = HMONITOR(WINAPI*)(HWND, DWORD);
  using GetMonitorInfoProc = BOOL(WINAPI*)(HMONITOR, MONITORINFO*);
  HMODULE user32 = GetModuleHandleA("user32.dll");
  auto monitor_from_window = reinterpret_cast<MonitorFromWindowProc>(
      reinterpret_cast<void*>(GetProcAddress(user32, "MonitorFromWindow")));
  auto get_monitor_info = reinterpret_cast<GetMonitorInfoProc>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetMonitorInfoA")));
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (monitor_from_window && get_monitor_info &&
      get_monitor_info(monitor_from_window(GetForegroundWindow(), MONITOR_DEFAULTTONEAREST),
                       &info)) {
    area = info.rcMonitor;
    start = {area.left, area.top};
  }
  return area;
}

void SelectSystemPalette(Screenshot& shot) {
  if (!(GetDeviceCaps(shot.source.get(), RASTERCAPS) & RC_PALETTE)) return;
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = kPaletteVersion;
  logical->palNumEntries =
      static_cast<WORD>(GetSystemPaletteEntries(shot.source.get(), 0, 256, logical->palPalEntry));
  if (logical->palNumEntries == 0) return;
  shot.palette.reset(CreatePalette(logical));
  if (shot.palette) SelectPalette(shot.memory.get(), shot.palette.get(), FALSE);
}

void FrameFocus(HDC dc, HWND focus, const RECT& area) {
  RECT frame;
  if (!focus || !IsWindow(focus) || !GetWindowRect(focus, &frame)) return;
  OffsetRect(&frame, -area.left, -area.top);
  UniqueBrush red(CreateSolidBrush(kFocusFrame));
  FrameRect(dc, &frame, red.get());
  InflateRect(&frame, -1, -1);
  FrameRect(dc, &frame, red.get());
}

void DrawCursor(HDC dc, HCURSOR cursor, const RECT& area) {
  ICONINFO icon{};
  POINT at;
  if (!cursor || !GetCursorPos(&at) || !GetIconInfo(cursor, &icon)) return;
  UniqueBitmap mask(icon.hbmMask), colour(icon.hbmColor);
  DrawIconEx(dc, at.x - area.left - static_cast<int>(icon.xHotspot),
             at.y - area.top - static_cast<int>(icon.yHotspot), cursor, kCursorSize, kCursorSize, 0,
             nullptr, DI_NORMAL);
}

struct EightBit {
  UniqueBitmap section;
  const BYTE* bits = nullptr;
  Palette256 palette{};
};

Palette256 QuantizePicture(const Screenshot& shot) {
  OctreeQuantizer tree;
  BITMAPINFO info{};
  // The header describes the whole bitmap, so that the scan line asked for lies inside it; a
  // header of one line would give the bottom line alone, and a palette of its colours only.
  info.bmiHeader = {
      sizeof(BITMAPINFOHEADER), shot.width, shot.height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<BYTE> row(((shot.width * 24 + 31) / 32) * 4);
  for (int y = 0; y < shot.height; ++y) {
    // Scan lines count from the bottom of the bitmap: this is image row y from the top.
    if (!GetDIBits(shot.memory.get(), shot.bitmap.get(), shot.height - 1 - y, 1, row.data(), &info,
                   DIB_RGB_COLORS)) {
      continue;
    }
    for (int x = 0; x < shot.width; ++x) tree.AddColour(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
  }
  return tree.Palette();
}

/// The picture mapped onto its own 256 colours; no section when the system cannot make one.
EightBit ReduceTo8Bits(const Screenshot& shot) {
  EightBit result;
  result.palette = QuantizePicture(shot);
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } info{};
  info.header = {sizeof(BITMAPINFOHEADER), shot.width, shot.height, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  for (int i = 0; i < 256; ++i) {
    info.colours[i] = {result.palette[i].blue, result.palette[i].green, result.palette[i].red, 0};
  }
  void* bits = nullptr;
  result.section.reset(CreateDIBSection(shot.memory.get(), reinterpret_cast<BITMAPINFO*>(&info),
                                        DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!result.section) return result;
  UniqueDc target(CreateCompatibleDC(shot.memory.get()));
  Selection into_target(target.get(), result.section.get());
  Selection from_source(shot.memory.get(), shot.bitmap.get());
  BitBlt(target.get(), 0, 0, shot.width, shot.height, shot.memory.get(), 0, 0, SRCCOPY);
  GdiFlush();
  result.bits = static_cast<const BYTE*>(bits);
  return result;
}

/// The picture at 8 bits by the system's own colour table, when no reduction could be made.
std::vector<BYTE> DefaultEightBits(const Screenshot& shot, Palette256& palette) {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
  } info{};
  info.header = {sizeof(BITMAPINFOHEADER), shot.width, shot.height, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
  const size_t stride = ((shot.width * 8 + 31) / 32) * 4;
  std::vector<BYTE> bits(stride * shot.height);
  GetDIBits(shot.memory.get(), shot.bitmap.get(), 0, shot.height, bits.data(),
            reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  for (int i = 0; i < 256; ++i) {
    palette[i] = {info.colours[i].rgbRed, info.colours[i].rgbGreen, info.colours[i].rgbBlue};
  }
  return bits;
}

}  // namespace

void CaptureScreen(const ScreenshotSource& source) {
  ReleaseScreenshot();
  HWND window = nullptr;
  POINT start;
  const RECT area = CaptureArea(source.foreground_window, window, start);
  auto shot = std::make_unique<Screenshot>(window);
  if (!shot->source.get()) return;
  shot->area = area;
  shot->width = std::max<int>(area.right - area.left, 1);
  shot->height = std::max<int>(area.bottom - area.top, 1);
  shot->memory.reset(CreateCompatibleDC(shot->source.get()));
  const int stride = ((shot->width * 8 + 31) & ~31) / 8;
  shot->bitmap.reset(CreateCompatibleBitmap(shot->source.get(), stride, shot->height));
  if (!shot->memory || !shot->bitmap) return;
  SelectSystemPalette(*shot);
  {
    Selection drawing(shot->memory.get(), shot->bitmap.get());
    BitBlt(shot->memory.get(), 0, 0, shot->width, shot->height, shot->source.get(), start.x,
           start.y, SRCCOPY);
    FrameFocus(shot->memory.get(), source.focus, area);
    DrawCursor(shot->memory.get(), source.cursor, area);
  }
  Current() = std::move(shot);
}

bool HasScreenshot() {
  return Current() != nullptr;
}

void WritePngStream(TStream& stream) {
  const Screenshot* shot = Current().get();
  if (!shot) return;
  EightBit reduced = ReduceTo8Bits(*shot);
  std::vector<BYTE> fallback;
  Palette256 palette = reduced.palette;
  const BYTE* bits = reduced.bits;
  if (!bits) {
    fallback = DefaultEightBits(*shot, palette);
    bits = fallback.data();
  }
  const size_t stride = ((shot->width * 8 + 31) / 32) * 4;
  const int height = shot->height;
  WritePng(
      shot->width, shot->height, palette,
      [&](std::uint32_t row) { return bits + (height - 1 - row) * stride; }, stream);
}

void SaveScreenshotFile(const std::string& file_name) {
  if (file_name.empty() || !HasScreenshot()) return;
  try {
    TMemoryStream stream;
    WritePngStream(stream);
    WriteFileBytes(file_name, stream.Bytes());
  } catch (...) {
    // The report goes without a usable picture.
  }
}

void ReleaseScreenshot() {
  Current().reset();
}
