#include "exceptions/support/common/computer_name.h"

#include <windows.h>

#include <array>

#include "exceptions/support/common/log_file_name.h"

std::string SafeComputerName() {
  std::array<char, MAX_COMPUTERNAME_LENGTH + 1> buffer{};
  DWORD length = buffer.size();
  if (!GetComputerNameA(buffer.data(), &length)) return {};
  return FileSafeComputerName({buffer.data(), length});
}
