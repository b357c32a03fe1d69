#include "exceptions/core/symbols/symbol_hooks.h"

#include <windows.h>

#include "exceptions/core/symbols/embedded_loader.h"
#include "exceptions/support/hooking/splicing.h"

namespace {

void* ExportOf(const std::string& module_file, const std::string& exported_name) {
  if (module_file.empty() || exported_name.empty()) return nullptr;
  HMODULE module = GetModuleHandleA(module_file.c_str());
  return module ? reinterpret_cast<void*>(GetProcAddress(module, exported_name.c_str())) : nullptr;
}

}  // namespace

void* HookSymbolOrExport(std::uint8_t id, const std::string& module_file,
                         const std::string& exported_name, void* replacement) {
  void* routine = SymbolAddress(id);
  if (!routine) routine = ExportOf(module_file, exported_name);
  if (!routine || !replacement) return routine;
  return SpliceProcedure(routine, replacement, "SymbolID = " + std::to_string(id));
}

void* HookSymbol(std::uint8_t id, void* replacement) {
  return HookSymbolOrExport(id, {}, {}, replacement);
}
