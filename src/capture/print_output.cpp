#include "capture/print_output.h"

#include <windows.h>

#include "capture/print_geometry.h"
#include "platform/gui/dib_header.h"
#include "platform/gui/gui_errors.h"
#include "platform/gui/printer.h"
#include "platform/runtime/gdi_handles.h"

namespace {

constexpr char kDocumentName[] = "ZrCapture";
constexpr int kBorderPenWidth = 2;

void DrawPage(HDC printer, const PixelView& output, const TZrRect& target, bool border) {
  const BITMAPINFO info = TopDownDibHeader(output.stride, output.height);
  SetStretchBltMode(printer, COLORONCOLOR);
  if (StretchDIBits(printer, target.Left, target.Top, target.Right - target.Left,
                    target.Bottom - target.Top, 0, 0, output.width, output.height, output.pixels,
                    &info, DIB_RGB_COLORS, SRCCOPY) == 0) {
    throw EPrinter("The picture cannot be drawn on the printer");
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
  if (output.Empty()) throw EPrinter("There is nothing to print");
  TPrinter& printer = Printer();
  printer.SetOrientation(landscape ? TPrinterOrientation::Landscape
                                   : TPrinterOrientation::Portrait);
  printer.Title = kDocumentName;
  printer.BeginDoc();
  try {
    const HDC dc = printer.Handle();
    const TPrintPage page{{GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT)},
                          {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                          landscape};
    const TZrRect target = PrintTarget({output.width, output.height}, page);
    if (target.IsEmpty()) throw EPrinter("The page is too small for the picture");
    DrawPage(dc, output, target, border);
    printer.EndDoc();
  } catch (...) {
    printer.Abort();
    throw;
  }
}
