#include "platform/gui/clipboard.h"

#include <cstring>

#include "platform/gui/application.h"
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

void TClipboard::SetAsText(const std::string& text) {
  const Opened opened(*this);
  EmptyClipboard();
  Put(CF_TEXT, text.c_str(), text.size() + 1);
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
