#include "exceptions/core/report/symbol_naming.h"

#include <algorithm>
#include <functional>

#include "exceptions/core/symbols/address_lookup.h"
#include "platform/runtime/file_names.h"

static_assert(static_cast<std::uint8_t>(DebugInfoKind::NoModule) == EntryKind::kNoModule);
static_assert(static_cast<std::uint8_t>(DebugInfoKind::ModuleOnly) == EntryKind::kModuleOnly);
static_assert(static_cast<std::uint8_t>(DebugInfoKind::ExportedProcedure) ==
              EntryKind::kExportedProcedure);
static_assert(static_cast<std::uint8_t>(DebugInfoKind::ExportedUnit) == EntryKind::kExportedUnit);
static_assert(static_cast<std::uint8_t>(DebugInfoKind::Lines) == EntryKind::kDebugInfo);

void NameFromDebugInfo(const void* address, CallStackEntry& entry) {
  TOstrelDebugInfo info;
  GetDebugInfo(address, 0, false, info);
  entry.kind = static_cast<std::uint8_t>(info.kind);
  entry.module_handle = info.module ? info.module->handle : nullptr;
  entry.module_file = info.module ? info.module->file_name : std::string();
  entry.address = reinterpret_cast<const void*>(info.address);
  entry.unit = std::move(info.unit_name);
  entry.class_name = std::move(info.class_name);
  entry.procedure = std::move(info.procedure_name);
  entry.line = info.line;
  entry.line_offset = info.line_offset;
}

ModuleRow ModuleRowOf(const TOstrelModuleInfo& record) {
  return {record.handle,
          ExtractFileName(record.file_name),
          record.description,
          record.version,
          record.size,
          record.file_time,
          GetModuleFolder(record)};
}

std::vector<ModuleRow> ModuleRowsOf(const TOstrelModulesList& list) {
  std::vector<ModuleRow> rows;
  rows.reserve(list.Count());
  for (size_t i = 0; i < list.Count(); ++i) rows.push_back(ModuleRowOf(*list.Items(i)));
  // A record that the lookup made again in full has gone to the list's end.
  std::ranges::sort(rows, std::less<>(), &ModuleRow::handle);
  return rows;
}

std::vector<ModuleRow> LoadedModuleRows() {
  TOstrelModulesList& list = ModulesList();
  list.EnumLoadedModules();
  return ModuleRowsOf(list);
}
