#pragma once

// The tables and blocks of a report's body: the call stacks, one block per thread, the loaded
// modules and the CPU block. Columns grow to their longest value; every line ends in CR LF, so
// that the report log finds the tables again.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exceptions/core/report/call_stack_entry.h"
#include "exceptions/core/util/class_tests.h"
#include "exceptions/support/options/module_settings.h"
#include "platform/runtime/date_time.h"

/// A title with nothing under it: the title, ":", and a rule one longer than the title.
std::string Heading(std::string_view title);

/// What the caption of a thread's block tells of the thread.
struct ThreadFacts {
  bool known = false;  // the thread registry has a record of it
  int priority = 0;
  std::string class_name;  // of its thread object; empty for a plain thread
  bool main = false;
};
using ThreadFactsLookup = FunctionRef<ThreadFacts(std::uint32_t thread_id)>;

/// " Exception Thread: ID=12; Priority=0; Class=; [Main]": the exception's thread, else a running
/// thread (found on its live stack) or the thread that called another into being.
std::string ThreadCaption(const ModuleSettings& settings, bool exception_thread,
                          const CallStackEntry& entry, const ThreadFacts& facts);

/// The call-stack table of the entries that the options show.
std::string CallStackBlock(const ModuleSettings& settings, const TOstrelStackList& entries,
                           ThreadFactsLookup facts);

struct ModuleRow {
  const void* handle = nullptr;
  std::string file_name;  // without folder
  std::string description;
  std::string version;
  std::uint32_t size = 0;
  TDateTime modified = 0;
  std::string folder;
};

/// The module table, or its bare heading when the options leave it out.
std::string ModuleBlock(const ModuleSettings& settings, const std::vector<ModuleRow>& modules);

struct CpuRegisters {
  std::uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0, esi = 0, edi = 0, esp = 0, eip = 0;
};

/// Registers ("????" for each without a context) and a dump of the stack and of the code at the
/// exception address, when both can be read; or its bare heading when the options leave it out.
std::string CpuBlock(const ModuleSettings& settings, const std::optional<CpuRegisters>& registers,
                     const void* stack_pointer, const void* exception_address,
                     MemoryProbe readable);
