#pragma once

// A named block of memory through which the modules of one process, and tools that look at it,
// exchange data. Its name holds the process id and the module handle, so blocks of other
// processes and modules never meet.

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/handles.h"

/// The system-wide name: process id and module handle, each as 8 upper-case hex digits, then the
/// block's own name.
std::string SharedBlockName(DWORD process_id, HMODULE module, std::string_view name);

/// An open block, mapped into this process. Empty when opening failed.
class SharedBlock {
 public:
  SharedBlock() = default;
  SharedBlock(SharedBlock&& other) noexcept;
  SharedBlock& operator=(SharedBlock&& other) noexcept;
  ~SharedBlock() { Close(); }

  explicit operator bool() const { return data_ != nullptr; }
  void* Data() const { return data_; }
  /// The block's size as it was made, which need not be what the caller asked for.
  size_t Size() const { return size_; }

  void Close();

 private:
  friend SharedBlock OpenSharedBlock(HMODULE, std::string_view, size_t);

  UniqueHandle mapping_;
  void* data_ = nullptr;
  size_t size_ = 0;
};

/// The module's block of that name, made with `size` bytes when it does not exist yet. An existing
/// block keeps its own size; a size of 0 only opens an existing one. Empty when `size` does not fit
/// the block's size field.
SharedBlock OpenSharedBlock(HMODULE module, std::string_view name, size_t size);
