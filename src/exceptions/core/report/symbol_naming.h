#pragma once

// The report's call stacks and module table filled from the library's module list: addresses are
// named from their module's debug information, else from its exports.

#include <vector>

#include "exceptions/core/report/call_stack_entry.h"
#include "exceptions/core/report/report_tables.h"
#include "exceptions/core/symbols/modules_list.h"

/// An AddressLookup over the module list; a module first met here gets its record made.
void NameFromDebugInfo(const void* address, CallStackEntry& entry);

ModuleRow ModuleRowOf(const TOstrelModuleInfo& record);

/// One row per record, ordered by handle.
std::vector<ModuleRow> ModuleRowsOf(const TOstrelModulesList& list);

/// Brings the module list up to date with the process and gives its rows.
std::vector<ModuleRow> LoadedModuleRows();
