#include "exceptions/core/symbols/export_names.h"

#include <vector>

#include "exceptions/core/symbols/debug_stream.h"

namespace {

std::string Demangled(std::string_view name) {
  std::string text(name.substr(0, name.find('$')));
  if (!text.empty() && text.back() == '@') text.pop_back();
  text.erase(0, 1);
  if (const size_t pair = text.find("@@"); pair != std::string::npos) text[pair + 1] = '_';
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '@') {
      text[i] = '.';
      ++i;
    }
  }
  return text;
}

}  // namespace

ExportNameParts SplitDottedName(std::string_view name) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t dot = name.find('.', start);
    parts.push_back(name.substr(start, dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  ExportNameParts result;
  if (parts.size() != 2 && parts.size() != 3) return result;
  result.kind = ExportNameKind::Unit;
  result.unit = std::string(parts.front()) + kUnitSourceExtension;
  if (parts.size() == 3) result.class_name = parts[1];
  result.procedure = parts.back();
  return result;
}

ExportNameParts ParseExportName(std::string_view name) {
  ExportNameParts result;
  if (name.empty()) return result;
  if (name.front() == '@') {
    if (name.size() > 1 && name[1] != '$' && name.find('$') != std::string_view::npos)
      result = SplitDottedName(Demangled(name));
  } else if (name.find('.') != std::string_view::npos) {
    result = SplitDottedName(name.substr(0, name.find('@')));
  } else if (name.front() != '?') {
    result.kind = ExportNameKind::Procedure;
    result.procedure = name;
  }
  if (!result.procedure.empty() && result.procedure.front() == '@') result.procedure.front() = '_';
  return result;
}
