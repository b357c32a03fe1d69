#include "exceptions/core/util/clipboard_text.h"

#include <windows.h>

#include <cstring>

#include "exceptions/core/util/process_windows.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/scope_exit.h"

namespace {

UniqueGlobal TextBlock(std::string_view text) {
  UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1));
  if (!block) return block;
  auto* const data = static_cast<char*>(GlobalLock(block.get()));
  if (!data) return {};
  std::memcpy(data, text.data(), text.size());
  data[text.size()] = '\0';
  GlobalUnlock(block.get());
  return block;
}

}  // namespace

bool CopyTextToClipboard(std::string_view text) {
  UniqueGlobal block = TextBlock(text);
  if (!block || !OpenClipboard(FindProcessWindow(GetCurrentProcessId()))) return false;
  const ScopeExit close([] { CloseClipboard(); });
  EmptyClipboard();
  if (!SetClipboardData(CF_TEXT, block.get())) return false;
  block.release();  // the clipboard's from now on
  return true;
}
