#include "platform/runtime/registry.h"

#include <cstring>

#include "platform/runtime/text.h"

namespace {

const char* BelowRoot(const std::string& path) {
  return path.c_str() + (path.starts_with('\\') ? 1 : 0);
}

[[noreturn]] void ThrowWrongType(const std::string& name) {
  throw ERegistryException(Format("Invalid data type for '%s'", name.c_str()));
}

}  // namespace

bool TRegistry::KeyExists(const std::string& path) const {
  return TRegistry(root_).OpenKeyReadOnly(path);
}

bool TRegistry::OpenKeyReadOnly(const std::string& path) {
  HKEY key = nullptr;
  const bool opened = RegOpenKeyExA(root_, BelowRoot(path), 0, KEY_READ, &key) == ERROR_SUCCESS;
  key_.reset(opened ? key : nullptr);
  return opened;
}

bool TRegistry::CreateKey(const std::string& path) {
  HKEY key = nullptr;
  const bool opened = RegCreateKeyExA(root_, BelowRoot(path), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS;
  key_.reset(opened ? key : nullptr);
  return opened;
}

bool TRegistry::ValueExists(const std::string& name) const {
  return RegQueryValueExA(key_.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

int TRegistry::ReadInteger(const std::string& name) const {
  const Value value = Read(name);
  int number = 0;
  if (value.type != REG_DWORD || value.data.size() != sizeof number) ThrowWrongType(name);
  std::memcpy(&number, value.data.data(), sizeof number);
  return number;
}

std::string TRegistry::ReadString(const std::string& name) const {
  const Value value = Read(name);
  if (value.type != REG_SZ && value.type != REG_EXPAND_SZ) ThrowWrongType(name);
  return value.data.substr(0, value.data.find('\0'));
}

void TRegistry::WriteInteger(const std::string& name, int value) {
  Write(name, REG_DWORD, &value, sizeof value);
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
  Write(name, REG_SZ, value.c_str(), value.size() + 1);
}

TRegistry::Value TRegistry::Read(const std::string& name) const {
  Value value{};
  DWORD size = 0;
  LSTATUS status = RegQueryValueExA(key_.get(), name.c_str(), nullptr, nullptr, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    value.data.resize(size);
    status = RegQueryValueExA(key_.get(), name.c_str(), nullptr, &value.type,
                              reinterpret_cast<BYTE*>(value.data.data()), &size);
  }
  if (status != ERROR_SUCCESS) {
    throw ERegistryException(Format("Failed to get data for '%s'", name.c_str()));
  }
  value.data.resize(size);
  return value;
}

void TRegistry::Write(const std::string& name, DWORD type, const void* data, size_t size) {
  if (RegSetValueExA(key_.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size) !=
      ERROR_SUCCESS) {
    throw ERegistryException(Format("Failed to set data for '%s'", name.c_str()));
  }
}
