#pragma once

// Redirecting the import-table slots that loaded modules hold for one DLL export to another
// routine. Redirections made with undo records are reversed by the hooking unit's stop step.

#include <windows.h>

#include <string>
#include <vector>

/// Looks the export up (handing it back in `exported`) and redirects the slots of every listed
/// module that is loaded, with undo records, to `replacement`. True when any slot was redirected.
bool RedirectModuleImports(const std::vector<std::string>& modules, const std::string& dll,
                           bool quiet, void*& exported, void* replacement,
                           const std::string& routine);

/// Overwrites every slot of the module's import table for `dll` that holds `old_routine` with
/// `new_routine`, and returns `old_routine`; null when none held it. Throws EProcNull for a null
/// `old_routine`, ESharedArea for a module in the shared memory of Windows 9x, and, unless
/// `quiet`, OHookingError when the module has no import table or no slot matched.
void* RedirectModuleImport(HMODULE module, const std::string& dll, void* old_routine, bool no_undo,
                           bool quiet, const std::string& name, void* new_routine);

/// For the unit's steps.
void CreateImportUndoList();
void UndoImportRedirections();
