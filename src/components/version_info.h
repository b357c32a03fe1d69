#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "components/component_messages.h"

/// Reads the version resource of a module file: the fixed file information and the product name
/// of its first translation. The resource is read on first use and again after FileName changes.
/// Failures are EZrVersionInfoError.
class TZrVersionInfo : public TZrComponent {
 public:
  /// Reads the running program until FileName is set. `owner` may be null.
  explicit TZrVersionInfo(TComponent* owner);

  const std::string& FileName() const { return file_name_; }
  /// Throws "Error opening file" for a name of a file that does not exist; empty stands for the
  /// running program. Setting the same name again keeps what was read.
  void SetFileName(const std::string& file_name);

  std::string GetProductName();

  /// Of a file version a.b.c.d: 0 gives a, 1 gives b, 2 gives d and 3 gives c; others give 0.
  std::uint16_t GetFileVersionPart(int index);

  void Loaded() override;

 private:
  void LoadIfNeeded();
  void LoadVersionInfo();

  std::string file_name_;
  bool info_loaded_ = false;
  DWORD translation_ = 0;  // language in the low word, code page in the high word
  DWORD file_version_ms_ = 0;
  DWORD file_version_ls_ = 0;
  std::string product_name_;
};
