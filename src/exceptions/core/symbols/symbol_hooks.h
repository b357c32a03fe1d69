#pragma once

// Splicing routines of the main module that its embedded symbol table names by number, with a
// fall-back to a module's export by name.

#include <cstdint>
#include <string>

/// Splices the routine of the symbol id onto `replacement` and returns the entry through which
/// the routine still runs as it was; null when the id is not in the table. Throws the hooking
/// errors (hook_errors.h) when the routine cannot be spliced. Without a replacement nothing is
/// spliced and the routine's address is the answer.
void* HookSymbol(std::uint8_t id, void* replacement);

/// As HookSymbol; an id that the table lacks falls back to the export `exported_name` of the
/// loaded module `module_file`, when both names are given.
void* HookSymbolOrExport(std::uint8_t id, const std::string& module_file,
                         const std::string& exported_name, void* replacement);
