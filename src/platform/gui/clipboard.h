#pragma once

#include <windows.h>

#include <string>

/// The system clipboard. Each call opens and closes it, unless the caller holds it open
/// between Open and Close. Failures are EClipboardException.
class TClipboard {
 public:
  void Open();
  void Close();

  /// Puts the text on the clipboard, replacing what was there.
  void SetAsText(const std::string& text);

 private:
  void Put(UINT format, const void* data, size_t size);

  int open_count_ = 0;
};

TClipboard& Clipboard();
