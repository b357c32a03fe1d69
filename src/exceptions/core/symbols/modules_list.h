#pragma once

// The one list of loaded-module records. Records are made when a module is first asked about,
// and all at once when the loaded modules are enumerated; the list is used inside the
// serialised handling and is not locked.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "exceptions/core/symbols/module_record.h"

/// Set while modules are enumerated: records made then carry no debug information, export list
/// or kind, and no password is asked for.
inline bool SkipDebugData = false;

std::string GetModuleFile(HMODULE module);
inline bool IsModuleLoaded(HMODULE module) {
  return !GetModuleFile(module).empty();
}
bool IsLibraryModule(HMODULE module);
ModuleKind GetModuleKind(HMODULE module);
std::string GetModuleFolder(const TOstrelModuleInfo& record);
void GetVersionTexts(const std::string& file, std::string& description, std::string& version);
std::uint32_t GetFileSizeLow(const std::string& file);

class TOstrelModulesList {
 public:
  /// The module's record, made when missing; null for a module that is not loaded. A record
  /// made during an enumeration is made again, in full, once asked for outside one.
  ModuleRecord FindModuleRecord(HMODULE module);
  ModuleRecord ModuleRecordOfAddress(const void* address);
  bool LoadModuleRecord(HMODULE module);

  /// Drops the records of unloaded modules, adds those of the modules loaded now, and sorts
  /// by handle.
  void EnumLoadedModules();
  /// Drops the records of modules whose file has been written since the record was made: a
  /// module unloaded, replaced on disk and loaded again at the same address is then read anew.
  void DropChangedModules();

  size_t Count() const { return records_.size(); }
  const ModuleRecord& Items(size_t index) const { return records_.at(index); }
  /// The list lets go of the record; call stacks that hold it keep it.
  void Delete(size_t index);
  void Clear() { records_.clear(); }

 private:
  std::vector<ModuleRecord> records_;
};

/// The library's list.
TOstrelModulesList& ModulesList();
