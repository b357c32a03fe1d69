#pragma once

// Registry access around the code under test, the way another program would write and clean up.

#include <windows.h>

#include <shlwapi.h>

#include <string>

/// `key` lies below the root, without a leading backslash.
inline bool SetRawValue(const std::string& key, const char* name, DWORD type, const void* data,
                        DWORD size, HKEY root = HKEY_CURRENT_USER) {
  return SHSetValueA(root, key.c_str(), name, type, data, size) == ERROR_SUCCESS;
}

/// A text value, or empty.
inline std::string RawText(const std::string& key, const char* name, HKEY root) {
  char text[1024] = {};
  DWORD size = sizeof text - 1;
  SHGetValueA(root, key.c_str(), name, nullptr, text, &size);
  return text;
}

inline void DeleteRawKey(const std::string& key) {
  SHDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
}
