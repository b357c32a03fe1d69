// The screenshot benchmark's two timings over one picture of the screen: reducing it to 256
// colours and writing it as PNG, and zlib at level 9 alone over the same picture's 24-bit pixels.
// A window over the whole screen first shows a busy picture: gradients, noise and text.
//
//   shot_timing COUNT [FILE]   prints "PNG_MS ZLIB_MS PNG_BYTES", the least of COUNT runs of each,
//                              and saves the screenshot as FILE

#include <windows.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "exceptions/core/dialogs/screenshot.h"
#include "platform/runtime/stream.h"

namespace {

constexpr char kWindowClass[] = "ShotTimingPicture";
constexpr int kTextLines = 40;
constexpr int kLineHeight = 16;

/// A picture of the size of the screen, top-down 24-bit: a photograph-like half of gradients with
/// a little noise, and a flat half of panels, as a program's windows would have.
std::vector<BYTE> BusyPicture(int width, int height, int stride) {
  std::vector<BYTE> bits(static_cast<size_t>(stride) * height);
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    BYTE* row = bits.data() + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = static_cast<int>(seed >> 29);  // 0..7
      BYTE red, green, blue;
      if (x < width / 2) {
        red = static_cast<BYTE>(std::min(255, x * 255 / (width / 2) + noise));
        green = static_cast<BYTE>(std::min(255, y * 255 / height + noise));
        blue = static_cast<BYTE>(std::min(255, (x + y) * 255 / (width / 2 + height) + noise));
      } else {
        const int panel = (x / 160 + y / 120) % 4;
        const BYTE shades[4] = {240, 212, 192, 255};
        red = green = shades[panel];
        blue = static_cast<BYTE>(shades[panel] - (panel == 2 ? 40 : 0));
      }
      row[3 * x] = blue;
      row[3 * x + 1] = green;
      row[3 * x + 2] = red;
    }
  }
  return bits;
}

struct Picture {
  int width, height, stride;
  std::vector<BYTE> bits;
};

Picture* shown = nullptr;

LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_PAINT) return DefWindowProcA(window, message, wparam, lparam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  BITMAPINFO info{};
  info.bmiHeader = {
      sizeof(BITMAPINFOHEADER), shown->width, -shown->height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  SetDIBitsToDevice(dc, 0, 0, shown->width, shown->height, 0, 0, 0, shown->height,
                    shown->bits.data(), &info, DIB_RGB_COLORS);
  SetBkMode(dc, TRANSPARENT);
  for (int line = 0; line < kTextLines; ++line) {
    char text[96];
    std::snprintf(text, sizeof text,
                  "%04d  Reading C:\\pictures\\image%03d.bmp: 1920 x 1080, 24 bits", line * 17,
                  line);
    TextOutA(dc, shown->width / 2 + 20, 20 + line * kLineHeight, text,
             static_cast<int>(std::strlen(text)));
  }
  EndPaint(window, &paint);
  return 0;
}

HWND ShowPicture(Picture& picture) {
  shown = &picture;
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = PictureProc;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.lpszClassName = kWindowClass;
  RegisterClassA(&window_class);
  HWND window =
      CreateWindowExA(WS_EX_TOPMOST, kWindowClass, "", WS_POPUP | WS_VISIBLE, 0, 0, picture.width,
                      picture.height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  UpdateWindow(window);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  GdiFlush();
  return window;
}

/// The screen's pixels, top-down 24-bit.
std::vector<BYTE> ScreenPixels(int width, int height, int stride) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, section);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  std::vector<BYTE> pixels(static_cast<const BYTE*>(bits),
                           static_cast<const BYTE*>(bits) + static_cast<size_t>(stride) * height);
  SelectObject(memory, previous);
  DeleteObject(section);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

double Milliseconds(LARGE_INTEGER start, LARGE_INTEGER end) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(end.QuadPart - start.QuadPart) * 1e3 /
         static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int count = std::max(1, std::atoi(argv[1]));
  Picture picture{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, {}};
  picture.stride = (picture.width * 3 + 3) & ~3;
  picture.bits = BusyPicture(picture.width, picture.height, picture.stride);
  HWND window = ShowPicture(picture);

  CaptureScreen({false, nullptr, LoadCursor(nullptr, IDC_ARROW)});
  const std::vector<BYTE> pixels = ScreenPixels(picture.width, picture.height, picture.stride);
  DestroyWindow(window);
  if (!HasScreenshot()) return 1;

  double png_best = 1e300, zlib_best = 1e300;
  size_t png_bytes = 0;
  std::vector<Bytef> packed(compressBound(static_cast<uLong>(pixels.size())));
  for (int i = 0; i < count; ++i) {
    LARGE_INTEGER start, end;
    TMemoryStream stream;
    QueryPerformanceCounter(&start);
    WritePngStream(stream);
    QueryPerformanceCounter(&end);
    png_best = std::min(png_best, Milliseconds(start, end));
    png_bytes = stream.Bytes().size();

    uLongf packed_size = static_cast<uLongf>(packed.size());
    QueryPerformanceCounter(&start);
    if (compress2(packed.data(), &packed_size, pixels.data(), static_cast<uLong>(pixels.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
      return 1;
    }
    QueryPerformanceCounter(&end);
    zlib_best = std::min(zlib_best, Milliseconds(start, end));
  }
  if (argc > 2) SaveScreenshotFile(argv[2]);
  ReleaseScreenshot();
  std::printf("%.1f %.1f %zu\n", png_best, zlib_best, png_bytes);
  return 0;
}
