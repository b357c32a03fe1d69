#pragma once

// One entry of a call stack: a code address found on a thread's stack, with what the address
// lookup knows of it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/function_ref.h"

/// How much the lookup knew of an address. A duplicate that a scan's clean-up marks takes
/// kNoModule again.
namespace EntryKind {
inline constexpr std::uint8_t kNoModule = 0;
inline constexpr std::uint8_t kModuleOnly = 1;
inline constexpr std::uint8_t kExportedProcedure = 2;  // a procedure name, no unit
inline constexpr std::uint8_t kExportedUnit = 3;       // unit, class and procedure of an export
inline constexpr std::uint8_t kDebugInfo = 4;          // unit, class, procedure and line
inline constexpr std::uint8_t kLast = 7;               // the highest kind that a kind set holds
}  // namespace EntryKind

struct CallStackEntry {
  std::uint8_t kind = EntryKind::kNoModule;
  /// The module is held by value, so that an entry never points at a module record that the
  /// module list may free.
  const void* module_handle = nullptr;
  std::string module_file;  // full path; empty without module
  std::uint32_t thread_id = 0;
  bool live_stack = false;  // found on the thread's own stack, not on a kept copy
  const void* address = nullptr;
  std::string unit;
  std::string class_name;
  std::string procedure;
  std::int32_t line = 0;
  std::int32_t line_offset = 0;  // counted from the procedure's first line
};

/// The entries in the order found.
using TOstrelStackList = std::vector<CallStackEntry>;

/// Names a code address: fills every field of the entry but the thread id and the live-stack flag.
using AddressLookup = FunctionRef<void(const void* address, CallStackEntry& entry)>;
