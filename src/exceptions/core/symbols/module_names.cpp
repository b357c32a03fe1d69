#include "exceptions/core/symbols/module_names.h"

std::string PlainModulePath(std::string_view name) {
  const size_t question = name.find('?');
  if (question == std::string_view::npos) return std::string(name);
  const size_t colon = name.find(':', question + 1);
  if (colon == std::string_view::npos || colon == 0) return std::string(name);
  return std::string(name.substr(colon - 1));
}

std::string ModuleFolder(std::string_view file) {
  const size_t slash = file.rfind('\\');
  if (slash == std::string_view::npos) return {};
  if (slash > 0 && file[slash - 1] == ':') return std::string(file.substr(0, slash + 1));
  return std::string(file.substr(0, slash));
}
