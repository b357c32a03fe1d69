#include "exceptions/core/delivery/failure_copies.h"

#include <algorithm>

#include "platform/runtime/file_names.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::string_view kCopyPrefix = "COMPRESSFILES";
constexpr std::string_view kCopyExtension = ".TGZ";

}  // namespace

bool IsFailureCopyName(std::string_view name) {
  const std::string upper = UpperCase(name);
  return upper.size() >= kCopyPrefix.size() + kCopyExtension.size() &&
         upper.starts_with(kCopyPrefix) && upper.ends_with(kCopyExtension);
}

std::vector<std::string> FailureCopiesToDelete(std::vector<std::string> names, size_t keep) {
  std::erase_if(names, [](const std::string& name) { return !IsFailureCopyName(name); });
  std::ranges::sort(names, [](const std::string& left, const std::string& right) {
    return UpperCase(left) < UpperCase(right);
  });
  if (names.size() <= keep) return {};
  names.resize(names.size() - keep);
  return names;
}

std::string FreeCopyName(const std::string& name,
                         const std::function<bool(const std::string&)>& taken) {
  if (!taken(name)) return name;
  const std::string extension = ExtractFileExt(name);
  const std::string stem = ChangeFileExt(name, "") + "_";
  for (int number = 2;; ++number) {
    std::string candidate = stem + std::to_string(number);
    candidate += extension;
    if (!taken(candidate)) return candidate;
  }
}
