#pragma once

// What the running code knows of its module and its process.

#include <windows.h>

#include <string>
#include <vector>

/// The program or DLL that this code is linked into.
HMODULE OwnModule();

/// The module that holds an address, or null.
HMODULE ModuleOfAddress(const void* address);

/// The full path of a loaded module, by default of the program; empty when there is no such module.
std::string ModuleFileName(HMODULE module = nullptr);

/// Whether this code is linked into a DLL.
bool IsLibrary();

/// Whether this code is linked into a console program.
bool IsConsole();

/// The program's command-line parameters, without its own name.
std::vector<std::string> ProgramParameters();

/// The version of Windows, as GetVersionEx gives it.
OSVERSIONINFOA WindowsVersion();

/// A routine that a loaded module exports, or null: FindExport<decltype(Name)>(module, "Name").
template <typename Function>
Function* FindExport(HMODULE module, const char* name) {
  if (!module) return nullptr;
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
