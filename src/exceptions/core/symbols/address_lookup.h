#pragma once

// What is known of a code address: from the module's debug information, else from its export
// table. Lookups run inside the serialised handling; they are not locked.

#include <windows.h>

#include <cstdint>
#include <string>

#include "exceptions/core/symbols/module_record.h"

enum class DebugInfoKind : std::uint8_t {
  NoModule,
  ModuleOnly,
  ExportedProcedure,  ///< procedure name from the export table, no unit
  ExportedUnit,       ///< unit, optional class and procedure from an export name
  Lines,              ///< unit, class, procedure and line from the debug information
};

/// The answer to a lookup, and an entry of a call stack.
struct TOstrelDebugInfo {
  DebugInfoKind kind = DebugInfoKind::NoModule;
  ModuleRecord module;  ///< null when the address lies in no known module
  DWORD thread_id = 0;
  bool live_stack = false;
  std::uintptr_t address = 0;
  std::string unit_name;
  std::string class_name;
  std::string procedure_name;
  std::int32_t line = 0;
  std::int32_t line_offset = 0;  ///< lines from the procedure's first, never below 0
};

void GetDebugInfo(const void* address, DWORD thread_id, bool live_stack, TOstrelDebugInfo& info);
bool FindLineInfo(const void* address, TOstrelDebugInfo& info);

/// The module's exported routines, sorted by address; false when its headers or code cannot be
/// read or it has no export directory.
bool LoadExportedFunctions(HMODULE module, TOstrelFunctionsList& list);
bool FindFunctionIndex(std::uintptr_t address, const TOstrelFunctionsList& list, size_t& index);
std::uint32_t EstimateRoutineSize(const void* address, const void* end);
