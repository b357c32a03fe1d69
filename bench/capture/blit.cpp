// The baseline of the capture benchmark: how long one bare BitBlt of a picture takes.
//
//   blit WIDTH HEIGHT COUNT   prints the mean time of one copy in microseconds

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gui/dib_header.h"

namespace {

HBITMAP MakeDib(HDC dc, int width, int height) {
  const BITMAPINFO info = TopDownDibHeader(width, height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bits) std::memset(bits, 0x5A, static_cast<size_t>(width) * height * 4);
  return bitmap;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const int count = std::atoi(argv[3]);
  HDC source = CreateCompatibleDC(nullptr);
  HDC target = CreateCompatibleDC(nullptr);
  SelectObject(source, MakeDib(source, width, height));
  SelectObject(target, MakeDib(target, width, height));
  LARGE_INTEGER frequency;
  LARGE_INTEGER start;
  LARGE_INTEGER end;
  QueryPerformanceFrequency(&frequency);
  BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
  GdiFlush();
  QueryPerformanceCounter(&start);
  for (int i = 0; i < count; ++i) {
    BitBlt(target, 0, 0, width, height, source, 0, 0, i % 2 ? SRCCOPY : NOTSRCCOPY);
    GdiFlush();
  }
  QueryPerformanceCounter(&end);
  std::printf("%.1f\n", (end.QuadPart - start.QuadPart) * 1e6 / frequency.QuadPart / count);
  return 0;
}
