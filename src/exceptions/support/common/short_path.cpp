#include "exceptions/support/common/short_path.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/runtime/handles.h"

namespace {

/// The length of "C:\" or "\\server\share\" at the start of an absolute path.
size_t RootLength(std::string_view path) {
  if (!path.starts_with("\\\\")) return std::min(path.find('\\') + 1, path.size());
  const size_t share = path.find('\\', 2);
  const size_t end = share == std::string_view::npos ? share : path.find('\\', share + 1);
  return end == std::string_view::npos ? path.size() : end + 1;
}

/// The long name of the last component of `path`, when it exists. A wildcard would find some
/// other file, so it finds none.
bool FindLongName(const std::string& path, std::string& name) {
  if (path.find_first_of("*?", path.find_last_of('\\') + 1) != std::string::npos) return false;
  WIN32_FIND_DATAA found;
  if (!UniqueFind(FindFirstFileA(path.c_str(), &found))) return false;
  name = found.cFileName;
  return true;
}

}  // namespace

std::string ExpandShortPath(const std::string& path) {
  if (path.find('~') == std::string::npos) return path;
  std::array<char, MAX_PATH> buffer{};
  const DWORD length = GetFullPathNameA(path.c_str(), buffer.size(), buffer.data(), nullptr);
  if (length == 0 || length >= buffer.size()) return path;

  const std::string_view full(buffer.data(), length);
  std::string result(full.substr(0, RootLength(full)));
  std::string_view rest = full.substr(result.size());
  while (!rest.empty()) {
    const std::string_view component = rest.substr(0, rest.find('\\'));
    std::string name;
    if (component.empty() || !FindLongName(result + std::string(component), name)) break;
    result += name;
    rest.remove_prefix(component.size());
    if (!rest.empty()) {
      result += '\\';
      rest.remove_prefix(1);
    }
  }
  return result.append(rest);
}
