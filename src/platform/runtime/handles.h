#pragma once

// Owning types for Win32 handles.

#include <windows.h>

#include <utility>

/// Owns a handle that `Release` gives back. Null and INVALID_HANDLE_VALUE both make an empty one.
template <typename Handle, auto Release>
class Unique {
 public:
  Unique() = default;
  explicit Unique(Handle handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  Unique(Unique&& other) noexcept : handle_(other.release()) {}
  Unique& operator=(Unique&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~Unique() {
    if (handle_) Release(handle_);
  }

  explicit operator bool() const { return handle_ != nullptr; }
  Handle get() const { return handle_; }
  Handle release() { return std::exchange(handle_, nullptr); }
  void reset(Handle handle = nullptr) {
    Unique previous(handle);
    std::swap(handle_, previous.handle_);
  }

 private:
  Handle handle_ = nullptr;
};

using UniqueHandle = Unique<HANDLE, CloseHandle>;  // files, threads, processes, events, mappings
using UniqueFind = Unique<HANDLE, FindClose>;
using UniqueGlobal = Unique<HGLOBAL, GlobalFree>;
using UniqueKey = Unique<HKEY, RegCloseKey>;
using UniqueLibrary = Unique<HMODULE, FreeLibrary>;
