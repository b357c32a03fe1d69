#include "capture/clipboard_copy.h"

#include <cstring>
#include <string>

#include "platform/gui/bmp_file.h"
#include "platform/runtime/handles.h"

namespace {

constexpr size_t kFileHeaderSize = 14;  // what a BMP file has in front of the clipboard form

UniqueGlobal PackedDib(const PixelView& picture) {
  const std::string file = WriteBmp(picture);
  const size_t size = file.size() - kFileHeaderSize;
  UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!block) return block;
  void* memory = GlobalLock(block.get());
  if (!memory) return {};
  std::memcpy(memory, file.data() + kFileHeaderSize, size);
  GlobalUnlock(block.get());
  return block;
}

}  // namespace

bool CopyToClipboard(const PixelView& picture, HWND owner) {
  if (picture.Empty() || GetOpenClipboardWindow()) return false;
  UniqueGlobal block = PackedDib(picture);
  if (!block || !OpenClipboard(owner)) return false;
  EmptyClipboard();
  const bool done = SetClipboardData(CF_DIB, block.get()) != nullptr;
  if (done) block.release();  // the clipboard owns it now
  CloseClipboard();
  return done;
}
