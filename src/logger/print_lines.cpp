#include "logger/print_lines.h"

#include "platform/gui/printer.h"
#include "platform/runtime/gdi_handles.h"
#include "platform/runtime/screen_dpi.h"

void PrintLines(int count, FunctionRef<std::string(int index)> line_at, const TFont& font) {
  TPrinter& printer = Printer();
  printer.SetOrientation(TPrinterOrientation::Landscape);
  printer.Title = "ZrLogger";
  printer.BeginDoc();
  try {
    TCanvas& canvas = printer.Canvas();
    canvas.Font.Assign(font);
    // The screen font's size in points, on the printer.
    canvas.Font.SetHeight(
        MulDiv(font.Height(), GetDeviceCaps(printer.Handle(), LOGPIXELSY), ScreenDpi()));
    const int line_height = canvas.TextHeight("Wg");
    int y = 0;
    for (int index = 0; index < count; ++index) {
      const std::string line = line_at(index);
      if (y + line_height > printer.PageHeight()) {
        printer.NewPage();
        y = 0;
      }
      // A TAB left in a message goes to the next tab stop, as on the screen.
      const Selection font_in_use(canvas.Handle(), canvas.Font.Handle());
      TabbedTextOutA(canvas.Handle(), 0, y, line.data(), static_cast<int>(line.size()), 0, nullptr,
                     0);
      y += line_height;
    }
    printer.EndDoc();
  } catch (...) {
    printer.Abort();
    throw;
  }
}
