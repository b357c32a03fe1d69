#pragma once

#include <windows.h>

#include <string>

#include "platform/runtime/exception.h"
#include "platform/runtime/handles.h"

class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};

/// Typed access to one key at a time. Key paths lie below the root and may start with a backslash.
/// Reading and writing throw ERegistryException, also for a value of another type.
class TRegistry {
 public:
  explicit TRegistry(HKEY root = HKEY_CURRENT_USER) : root_(root) {}

  bool KeyExists(const std::string& path) const;
  bool OpenKeyReadOnly(const std::string& path);
  /// Opens for writing, and creates what is missing of the path.
  bool CreateKey(const std::string& path);

  bool ValueExists(const std::string& name) const;
  int ReadInteger(const std::string& name) const;
  /// An expandable string is read as its raw text.
  std::string ReadString(const std::string& name) const;
  void WriteInteger(const std::string& name, int value);
  void WriteString(const std::string& name, const std::string& value);

 private:
  struct Value {
    DWORD type;
    std::string data;
  };

  Value Read(const std::string& name) const;
  void Write(const std::string& name, DWORD type, const void* data, size_t size);

  HKEY root_;
  UniqueKey key_;
};
