#include "exceptions/core/util/ini_file.h"

#include <windows.h>

#include <vector>

#include "exceptions/core/util/system_tests.h"
#include "exceptions/support/common/log_path.h"

namespace {

constexpr DWORD kValueCapacity = 2048;

/// The usable path of the file; empty when there is none.
std::string IniPath(const std::string& file, bool read_only) {
  std::string path = file;
  if (path.find('\\') == std::string::npos) path = WindowsFolder() + "\\" + path;
  return EnsureLogPathWritable(path, false, read_only) ? path : std::string();
}

}  // namespace

std::string ReadIniString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& fallback) {
  const std::string path = IniPath(file, true);
  if (path.empty()) return fallback;
  std::vector<char> value(kValueCapacity);
  GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), value.data(),
                           kValueCapacity, path.c_str());
  return value.data();
}

void WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value) {
  const std::string path = IniPath(file, false);
  if (!path.empty()) {
    WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str());
  }
}
