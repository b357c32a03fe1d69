#include "exceptions/support/common/environment.h"

#include <windows.h>

#include <array>

namespace {

constexpr size_t kValueRoom = 1024;

}  // namespace

std::string EnvironmentText(const char* name) {
  std::array<char, kValueRoom> buffer{};
  const DWORD length = GetEnvironmentVariableA(name, buffer.data(), buffer.size());
  return length < buffer.size() ? std::string(buffer.data()) : std::string();
}

std::string UserProfileFolder() {
  const std::string folder = EnvironmentText("UserProfile");
  return folder.empty() ? "\\" : folder;
}
