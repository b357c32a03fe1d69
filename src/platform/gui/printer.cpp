#include "platform/gui/printer.h"

#include <winspool.h>

#include "platform/gui/gui_errors.h"

namespace {

using UniquePrinter = Unique<HANDLE, ClosePrinter>;

constexpr char kNoPrinter[] = "There is no default printer currently selected";
constexpr char kNotPrinting[] = "Printing in progress";

/// The printer's default settings with the orientation changed.
std::vector<char> DeviceMode(const std::string& name, TPrinterOrientation orientation) {
  HANDLE opened = nullptr;
  if (!OpenPrinterA(const_cast<char*>(name.c_str()), &opened, nullptr)) {
    throw EPrinter("Printer selected is not valid");
  }
  const UniquePrinter printer(opened);
  const LONG size = DocumentPropertiesA(nullptr, printer.get(), const_cast<char*>(name.c_str()),
                                        nullptr, nullptr, 0);
  if (size <= 0) throw EPrinter("Printer selected is not valid");
  std::vector<char> mode(size);
  auto* const device_mode = reinterpret_cast<DEVMODEA*>(mode.data());
  if (DocumentPropertiesA(nullptr, printer.get(), const_cast<char*>(name.c_str()), device_mode,
                          nullptr, DM_OUT_BUFFER) != IDOK) {
    throw EPrinter("Printer selected is not valid");
  }
  device_mode->dmFields |= DM_ORIENTATION;
  device_mode->dmOrientation =
      orientation == TPrinterOrientation::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  return mode;
}

}  // namespace

std::string TPrinter::DefaultPrinterName() {
  char device[MAX_PATH] = {};
  GetProfileStringA("windows", "device", "", device, sizeof device);
  const std::string entry = device;  // name,driver,port
  return entry.substr(0, entry.find(','));
}

void TPrinter::BeginDoc() {
  if (Printing()) throw EPrinter(kNotPrinting);
  const std::string name = DefaultPrinterName();
  if (name.empty()) throw EPrinter(kNoPrinter);
  const std::vector<char> mode = DeviceMode(name, orientation_);
  dc_.reset(
      CreateDCA("WINSPOOL", name.c_str(), nullptr, reinterpret_cast<const DEVMODEA*>(mode.data())));
  if (!dc_) throw EPrinter("Printer selected is not valid");
  DOCINFOA document{};
  document.cbSize = sizeof document;
  document.lpszDocName = Title.c_str();
  if (StartDocA(dc_.get(), &document) <= 0 || StartPage(dc_.get()) <= 0) {
    dc_.reset();
    throw EPrinter("Cannot start the print job");
  }
  page_ = 1;
  canvas_.SetHandle(dc_.get());
}

void TPrinter::NewPage() {
  if (!Printing()) throw EPrinter("Printer is not currently printing");
  EndPage(dc_.get());
  StartPage(dc_.get());
  ++page_;
}

void TPrinter::EndDoc() {
  if (!Printing()) throw EPrinter("Printer is not currently printing");
  const bool done = EndPage(dc_.get()) > 0 && ::EndDoc(dc_.get()) > 0;
  Close();
  if (!done) throw EPrinter("The print job could not be finished");
}

void TPrinter::Abort() noexcept {
  if (!Printing()) return;
  AbortDoc(dc_.get());
  Close();
}

void TPrinter::Close() noexcept {
  canvas_.SetHandle(nullptr);
  dc_.reset();
  page_ = 0;
}

TPrinter& Printer() {
  static auto* const printer = new TPrinter;
  return *printer;
}
