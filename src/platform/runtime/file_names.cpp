#include "platform/runtime/file_names.h"

namespace {

size_t NameStart(std::string_view file_name) {
  const size_t separator = file_name.find_last_of("\\:");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

size_t ExtensionStart(std::string_view file_name) {
  const size_t dot = file_name.rfind('.');
  return dot == std::string_view::npos || dot < NameStart(file_name) ? file_name.size() : dot;
}

}  // namespace

std::string ExtractFilePath(std::string_view file_name) {
  return std::string(file_name.substr(0, NameStart(file_name)));
}

std::string ExtractFileDir(std::string_view file_name) {
  std::string folder = ExtractFilePath(file_name);
  const bool is_root = folder == "\\" || folder.ends_with(":\\");
  if (folder.ends_with('\\') && !is_root) folder.pop_back();
  return folder;
}

std::string ExtractFileName(std::string_view file_name) {
  return std::string(file_name.substr(NameStart(file_name)));
}

std::string ExtractFileExt(std::string_view file_name) {
  return std::string(file_name.substr(ExtensionStart(file_name)));
}

std::string ChangeFileExt(std::string_view file_name, std::string_view extension) {
  return std::string(file_name.substr(0, ExtensionStart(file_name))).append(extension);
}
