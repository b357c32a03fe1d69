#include "capture/print_output.h"

#include <windows.h>

#include <winspool.h>

#include <vector>

#include "capture/print_geometry.h"
#include "platform/runtime/gdi_handles.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/system_error.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kDocumentName[] = "ZrCapture";
constexpr int kBorderPenWidth = 2;

using UniquePrinter = Unique<HANDLE, ClosePrinter>;

[[noreturn]] void Fail(const char* what) {
  throw EPrinterError(
      Format("Printing failed: %s. %s", what, SysErrorMessage(GetLastError()).c_str()));
}

std::string DefaultPrinter() {
  char name[MAX_PATH] = "";
  DWORD size = sizeof name;
  if (!GetDefaultPrinterA(name, &size)) Fail("there is no default printer");
  return name;
}

/// The printer's settings with the orientation changed.
std::vector<char> Settings(const std::string& printer, bool landscape) {
  HANDLE handle = nullptr;
  if (!OpenPrinterA(const_cast<char*>(printer.c_str()), &handle, nullptr)) {
    Fail("the printer cannot be opened");
  }
  const UniquePrinter opened(handle);
  char* name = const_cast<char*>(printer.c_str());
  const LONG size = DocumentPropertiesA(nullptr, handle, name, nullptr, nullptr, 0);
  if (size <= 0) Fail("the printer's settings cannot be read");
  std::vector<char> settings(size);
  auto* mode = reinterpret_cast<DEVMODEA*>(settings.data());
  if (DocumentPropertiesA(nullptr, handle, name, mode, nullptr, DM_OUT_BUFFER) != IDOK) {
    Fail("the printer's settings cannot be read");
  }
  mode->dmFields |= DM_ORIENTATION;
  mode->dmOrientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  if (DocumentPropertiesA(nullptr, handle, name, mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER) !=
      IDOK) {
    Fail("the orientation cannot be set");
  }
  return settings;
}

void DrawPage(HDC printer, const PixelView& output, const TZrRect& target, bool border) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = output.stride;
  info.bmiHeader.biHeight = -output.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetStretchBltMode(printer, COLORONCOLOR);
  if (StretchDIBits(printer, target.Left, target.Top, target.Right - target.Left,
                    target.Bottom - target.Top, 0, 0, output.width, output.height, output.pixels,
                    &info, DIB_RGB_COLORS, SRCCOPY) == 0) {
    Fail("the picture cannot be drawn");
  }
  if (!border) return;
  const UniquePen pen(CreatePen(PS_SOLID, kBorderPenWidth, RGB(0, 0, 0)));
  const Selection selected(printer, pen.get());
  const POINT corners[] = {{target.Left, target.Top},
                           {target.Right - 1, target.Top},
                           {target.Right - 1, target.Bottom - 1},
                           {target.Left, target.Bottom - 1},
                           {target.Left, target.Top}};
  Polyline(printer, corners, 5);
}

}  // namespace

void PrintPicture(const PixelView& output, bool landscape, bool border) {
  if (output.Empty()) throw EPrinterError("Printing failed: there is nothing to print");
  const std::string printer = DefaultPrinter();
  std::vector<char> settings = Settings(printer, landscape);
  const UniqueDc dc(
      CreateDCA(nullptr, printer.c_str(), nullptr, reinterpret_cast<DEVMODEA*>(settings.data())));
  if (!dc) Fail("the printer cannot be reached");
  const TPrintPage page{
      {GetDeviceCaps(dc.get(), PHYSICALWIDTH), GetDeviceCaps(dc.get(), PHYSICALHEIGHT)},
      {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
      landscape};
  const TZrRect target = PrintTarget({output.width, output.height}, page);
  if (target.IsEmpty()) throw EPrinterError("Printing failed: the page is too small");

  DOCINFOA document{};
  document.cbSize = sizeof document;
  document.lpszDocName = kDocumentName;
  if (StartDocA(dc.get(), &document) <= 0) Fail("the print job cannot be started");
  try {
    if (StartPage(dc.get()) <= 0) Fail("the page cannot be started");
    DrawPage(dc.get(), output, target, border);
    if (EndPage(dc.get()) <= 0) Fail("the page cannot be finished");
    if (EndDoc(dc.get()) <= 0) Fail("the print job cannot be finished");
  } catch (...) {
    AbortDoc(dc.get());
    throw;
  }
}
