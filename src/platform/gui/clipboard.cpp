#include "platform/gui/clipboard.h"

#include <cstring>

#include "platform/gui/application.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/gui_errors.h"
#include "platform/runtime/handles.h"

namespace {

/// Holds the clipboard open for a scope.
class Opened {
 public:
  explicit Opened(TClipboard& clipboard) : clipboard_(clipboard) { clipboard_.Open(); }
  ~Opened() { clipboard_.Close(); }

 private:
  TClipboard& clipboard_;
};

}  // namespace

void TClipboard::Open() {
  if (open_count_ == 0 && !OpenClipboard(Application().Handle())) {
    throw EClipboardException("Cannot open clipboard");
  }
  ++open_count_;
}

void TClipboard::Close() {
  if (open_count_ == 0) return;
  if (--open_count_ == 0) CloseClipboard();
}

void TClipboard::Clear() {
  const Opened opened(*this);
  EmptyClipboard();
}

bool TClipboard::HasFormat(UINT format) const {
  return IsClipboardFormatAvailable(format) != FALSE;
}

std::string TClipboard::AsText() {
  const Opened opened(*this);
  const HANDLE data = GetClipboardData(CF_TEXT);
  if (!data) return "";
  const auto* const text = static_cast<const char*>(GlobalLock(data));
  std::string result = text ? std::string(text, strnlen(text, GlobalSize(data))) : "";
  GlobalUnlock(data);
  return result;
}

void TClipboard::SetAsText(const std::string& text) {
  const Opened opened(*this);
  EmptyClipboard();
  Put(CF_TEXT, text.c_str(), text.size() + 1);
}

void TClipboard::Assign(const TBitmap& bitmap) {
  const BITMAPINFOHEADER header = bitmap.InfoHeader();
  BITMAPINFOHEADER bottom_up = header;  // the format that every reader of CF_DIB knows
  bottom_up.biHeight = -header.biHeight;
  const size_t row = TBitmap::BytesPerRow(bitmap.Width());
  std::string dib(sizeof bottom_up + row * bitmap.Height(), '\0');
  std::memcpy(dib.data(), &bottom_up, sizeof bottom_up);
  GdiFlush();
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::memcpy(dib.data() + sizeof bottom_up + row * (bitmap.Height() - 1 - y), bitmap.ScanLine(y),
                row);
  }
  const Opened opened(*this);
  EmptyClipboard();
  Put(CF_DIB, dib.data(), dib.size());
}

void TClipboard::Put(UINT format, const void* data, size_t size) {
  UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, size));
  void* const memory = block ? GlobalLock(block.get()) : nullptr;
  if (!memory) throw EClipboardException("Out of memory for the clipboard");
  std::memcpy(memory, data, size);
  GlobalUnlock(block.get());
  if (!SetClipboardData(format, block.get())) {
    throw EClipboardException("Cannot put data on the clipboard");
  }
  block.release();  // the clipboard owns it now
}

TClipboard& Clipboard() {
  static auto* const clipboard = new TClipboard;
  return *clipboard;
}
