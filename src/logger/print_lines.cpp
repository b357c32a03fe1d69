#include "logger/print_lines.h"

#include "platform/gui/printer.h"

namespace {

/// The resolution that screen font heights are given in.
constexpr int kScreenPixelsPerInch = 96;

}  // namespace

void PrintLines(const std::vector<std::string>& lines, const TFont& font) {
  TPrinter& printer = Printer();
  printer.SetOrientation(TPrinterOrientation::Landscape);
  printer.Title = "ZrLogger";
  printer.BeginDoc();
  try {
    TCanvas& canvas = printer.Canvas();
    canvas.Font.Assign(font);
    canvas.Font.SetHeight(
        MulDiv(font.Height(), GetDeviceCaps(printer.Handle(), LOGPIXELSY), kScreenPixelsPerInch));
    const int line_height = canvas.TextHeight("Wg");
    int y = 0;
    for (const std::string& line : lines) {
      if (y + line_height > printer.PageHeight()) {
        printer.NewPage();
        y = 0;
      }
      canvas.TextOut(0, y, line);
      y += line_height;
    }
    printer.EndDoc();
  } catch (...) {
    printer.Abort();
    throw;
  }
}
