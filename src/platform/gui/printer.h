#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/gui/graphics.h"
#include "platform/runtime/handles.h"

enum class TPrinterOrientation { Portrait, Landscape };

/// The default printer. A print job runs from BeginDoc to EndDoc; the canvas draws on the
/// current page in device pixels. Failures are EPrinter.
class TPrinter {
 public:
  TPrinter() = default;
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  /// The name of the default printer; empty when there is none.
  static std::string DefaultPrinterName();

  TPrinterOrientation Orientation() const { return orientation_; }
  /// Takes effect with the next BeginDoc.
  void SetOrientation(TPrinterOrientation orientation) { orientation_ = orientation; }
  std::string Title = "";

  void BeginDoc();
  void NewPage();
  void EndDoc();
  /// Ends the job without printing it.
  void Abort() noexcept;
  bool Printing() const { return static_cast<bool>(dc_); }

  /// During a job.
  TCanvas& Canvas() { return canvas_; }
  HDC Handle() const { return dc_.get(); }
  int PageWidth() const { return GetDeviceCaps(dc_.get(), HORZRES); }
  int PageHeight() const { return GetDeviceCaps(dc_.get(), VERTRES); }
  int PageNumber() const { return page_; }

 private:
  /// Lets go of the printer's device context, printed or not.
  void Close() noexcept;

  TPrinterOrientation orientation_ = TPrinterOrientation::Portrait;
  UniqueDc dc_;
  TCanvas canvas_;
  int page_ = 0;
};

/// The program's printer.
TPrinter& Printer();
