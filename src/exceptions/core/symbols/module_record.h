#pragma once

// What the library knows of one loaded module.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exceptions/core/symbols/debug_index.h"
#include "exceptions/core/symbols/embedded_data.h"
#include "exceptions/support/options/module_options.h"
#include "platform/runtime/date_time.h"

enum class ModuleKind : std::uint8_t { Unknown, Program, Package, Library };

/// An exported routine, with an estimate of its size.
struct TOstrelFunctionInfo {
  std::string name;
  std::uint32_t address = 0;
  std::uint32_t size = 0;
};

/// Sorted by address once filled.
using TOstrelFunctionsList = std::vector<TOstrelFunctionInfo>;

struct TOstrelModuleInfo {
  HMODULE handle = nullptr;
  std::string file_name;
  std::string description;
  std::string version;
  std::uint32_t size = 0;
  TOstrelFunctionsList functions;
  ModuleKind kind = ModuleKind::Unknown;
  std::uint16_t layout_version = kCurrentDataLayout;
  BuildDate build_date{};
  std::unique_ptr<TOstrelModuleOptions> options;
  /// Read once when the record is loaded; every lookup in the module searches it.
  std::optional<DebugIndex> debug_index;
  TDateTime file_time = 0;
  std::string password;
  bool password_valid = true;
};

/// Records are shared: a call stack that names a module keeps its record alive after the module
/// list has dropped it.
using ModuleRecord = std::shared_ptr<TOstrelModuleInfo>;
