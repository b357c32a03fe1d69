#pragma once

#include <windows.h>

#include <string>

class TBitmap;

/// The system clipboard. Each call opens and closes it, unless the caller holds it open
/// between Open and Close. Failures are EClipboardException.
class TClipboard {
 public:
  void Open();
  void Close();
  void Clear();

  bool HasFormat(UINT format) const;
  /// The text; empty when there is none.
  std::string AsText();
  void SetAsText(const std::string& text);
  /// Puts a copy of the bitmap on the clipboard, replacing what was there.
  void Assign(const TBitmap& bitmap);

 private:
  void Put(UINT format, const void* data, size_t size);

  int open_count_ = 0;
};

TClipboard& Clipboard();
