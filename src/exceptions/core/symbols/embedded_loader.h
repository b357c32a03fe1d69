#pragma once

// Reading a module's embedded data into its record.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "exceptions/core/symbols/module_record.h"

/// The locked data of a module's resource; empty when it is missing.
std::string_view LoadResourceBlock(HMODULE module, const char* name, const char* type);

bool HasDataResource(HMODULE module);
bool HasDataTrailer(HMODULE module);
inline bool HasEmbeddedData(HMODULE module) {
  return HasDataResource(module) || HasDataTrailer(module);
}

/// Asked for the password of a module's protected debug information, in turn, until one passes
/// the check; the empty password is tried first. Start-up installs the library's events as the
/// sources, in place of those it installed before.
using PasswordSource = std::function<std::string(const TOstrelModuleInfo& module)>;
void SetPasswordSources(std::vector<PasswordSource> sources);

/// Loads options, layout, date and (unless `with_debug_information` is false) the debug
/// information from the resource or else the trailer. False, with the record as it was, when
/// the module has no data or its options are damaged; debug information that cannot be read
/// leaves the record without it, with its options.
bool LoadModuleData(TOstrelModuleInfo& record, bool with_debug_information);

/// Loads the options that the module has saved at run time into its record, when it has saved any.
void ReloadSharedOptions(TOstrelModuleInfo& record);

/// The main module's routine of a symbol id, or null.
void* SymbolAddress(std::uint8_t id);

inline void* CodeOffsetToAddress(HMODULE module, std::uint32_t offset) {
  return reinterpret_cast<char*>(module) + 0x1000 + offset;
}
