#include "exceptions/support/hooking/import_redirect.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <ranges>
#include <utility>

#include "exceptions/support/common/readable_memory.h"
#include "exceptions/support/hooking/code_writer.h"
#include "exceptions/support/hooking/hook_errors.h"
#include "platform/runtime/critical_section.h"
#include "platform/runtime/text.h"

namespace {

constexpr std::uint8_t kPushImmediate = 0x68;
constexpr std::uint8_t kJump = 0xE9;
constexpr size_t kStubLength = 10;  // push imm32, jmp rel32

struct ImportUndo {
  HMODULE module;
  std::string dll;
  void* replaced;
  void* written;
};

struct ImportUndoList {
  TCriticalSection section;
  std::vector<ImportUndo> records;
};

ImportUndoList* undo_list = nullptr;

const std::uint8_t* Bytes(HMODULE module, DWORD rva) {
  return reinterpret_cast<const std::uint8_t*>(module) + rva;
}

// Windows 9x hands out a stub of "push routine; jmp" for an export: slots match by the pushed
// address.
bool IsExportStub(const void* routine) {
  const auto* bytes = static_cast<const std::uint8_t*>(routine);
  return IsReadableRange(bytes, kStubLength) && bytes[0] == kPushImmediate && bytes[5] == kJump;
}

bool SameStub(const void* slot_value, const void* stub) {
  return IsExportStub(slot_value) &&
         std::memcmp(static_cast<const std::uint8_t*>(slot_value) + 1,
                     static_cast<const std::uint8_t*>(stub) + 1, 4) == 0;
}

const IMAGE_IMPORT_DESCRIPTOR* ImportDirectory(HMODULE module) {
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
  if (!IsReadableRange(dos, sizeof *dos) || dos->e_magic != IMAGE_DOS_SIGNATURE ||
      dos->e_lfanew == 0)
    return nullptr;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(Bytes(module, dos->e_lfanew));
  if (!IsReadableRange(nt, sizeof *nt) || nt->Signature != IMAGE_NT_SIGNATURE) return nullptr;
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0 || imports.Size == 0) return nullptr;
  return reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(Bytes(module, imports.VirtualAddress));
}

bool NamesDll(HMODULE module, const IMAGE_IMPORT_DESCRIPTOR& import, const std::string& dll) {
  const char* name = reinterpret_cast<const char*>(Bytes(module, import.Name));
  for (size_t i = 0; i <= dll.size(); ++i)
    if (!IsReadableRange(name + i, 1)) return false;
  return name[dll.size()] == '\0' && SameText(std::string_view(name, dll.size()), dll);
}

}  // namespace

void* RedirectModuleImport(HMODULE module, const std::string& dll, void* old_routine, bool no_undo,
                           bool quiet, const std::string& name, void* new_routine) {
  if (!old_routine) throw EProcNull(name);
  if (IsSharedArea(module)) throw ESharedArea(ModuleFileOf(module));
  const bool by_stub = IsWindows9x() && IsExportStub(old_routine);

  const IMAGE_IMPORT_DESCRIPTOR* import = ImportDirectory(module);
  if (!import) {
    if (quiet) return nullptr;
    throw OHookingError(name);
  }
  void* result = nullptr;
  for (; IsReadableRange(import, sizeof *import) && import->Name != 0; ++import) {
    if (!NamesDll(module, *import, dll)) continue;
    auto* slot =
        reinterpret_cast<void**>(const_cast<std::uint8_t*>(Bytes(module, import->FirstThunk)));
    for (; IsReadableRange(slot, sizeof *slot) && *slot; ++slot) {
      if (*slot != old_routine && !(by_stub && SameStub(*slot, old_routine))) continue;
      WriteCode(slot, &new_routine, sizeof new_routine);
      if (!no_undo && undo_list) {
        const std::scoped_lock lock(undo_list->section);
        undo_list->records.push_back({module, dll, old_routine, new_routine});
      }
      result = old_routine;
    }
  }
  if (!result && !quiet) throw OHookingError(name);
  return result;
}

bool RedirectModuleImports(const std::vector<std::string>& modules, const std::string& dll,
                           bool quiet, void*& exported, void* replacement,
                           const std::string& routine) {
  exported =
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(dll.c_str()), routine.c_str()));
  const std::string qualified_routine = dll + "." + routine;
  bool redirected = false;
  for (const std::string& name : modules) {
    const HMODULE module = GetModuleHandleA(name.c_str());
    if (!module) continue;
    redirected |= RedirectModuleImport(module, dll, exported, false, quiet, qualified_routine,
                                       replacement) != nullptr;
  }
  return redirected;
}

void CreateImportUndoList() {
  if (!undo_list) undo_list = new ImportUndoList;
}

void UndoImportRedirections() {
  if (!undo_list) return;
  {
    const std::scoped_lock lock(undo_list->section);
    // Latest first, so that a routine redirected twice ends up as it was.
    for (const ImportUndo& undo : std::views::reverse(undo_list->records))
      RedirectModuleImport(undo.module, undo.dll, undo.written, true, true, {}, undo.replaced);
  }
  delete std::exchange(undo_list, nullptr);
}
