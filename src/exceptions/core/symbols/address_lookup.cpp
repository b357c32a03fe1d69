#include "exceptions/core/symbols/address_lookup.h"

#include <algorithm>
#include <cstring>

#include "exceptions/core/symbols/debug_stream.h"
#include "exceptions/core/symbols/embedded_loader.h"
#include "exceptions/core/symbols/export_names.h"
#include "exceptions/core/symbols/modules_list.h"
#include "exceptions/support/common/inside_ide.h"
#include "exceptions/support/common/readable_memory.h"
#include "platform/runtime/module.h"

namespace {

constexpr std::uint8_t kPushFrame = 0x55;
constexpr std::uint8_t kFrameStart[] = {0x55, 0x8B, 0xEC};  // push ebp; mov ebp, esp
constexpr std::uint8_t kPushBx = 0x53;
constexpr std::uint8_t kPushImmediate = 0x68;
constexpr std::uint8_t kJumpRelative = 0xE9;
constexpr size_t kMaxExportName = 256;

bool CodeStartsWith(const void* address, const std::uint8_t* bytes, size_t count) {
  return IsReadableRange(address, count) && std::memcmp(address, bytes, count) == 0;
}

bool StartsWithFrameOrPushBx(const void* address) {
  return CodeStartsWith(address, kFrameStart, sizeof kFrameStart) ||
         CodeStartsWith(address, &kPushBx, 1);
}

template <typename Value>
bool ReadImage(const char* address, Value& value) {
  if (!IsReadableRange(address, sizeof value)) return false;
  std::memcpy(&value, address, sizeof value);
  return true;
}

/// On Windows 9x a system export may be a stub that pushes the real address and jumps.
std::uintptr_t ResolveSystemStub(std::uintptr_t address) {
  const auto* code = reinterpret_cast<const std::uint8_t*>(address);
  // Asked once: a system library has over a thousand exports.
  static const bool nt = WindowsVersion().dwPlatformId == VER_PLATFORM_WIN32_NT;
  if (nt) return address;
  if (!IsReadableRange(code, 10) || code[0] != kPushImmediate || code[5] != kJumpRelative)
    return address;
  std::uint32_t pushed = 0;
  std::memcpy(&pushed, code + 1, sizeof pushed);
  return pushed;
}

/// A module's export tables, read in place where they are readable.
class ExportTables {
 public:
  ExportTables(const char* base, const IMAGE_EXPORT_DIRECTORY& exports,
               const IMAGE_DATA_DIRECTORY& directory)
      : base_(base), exports_(exports), directory_(directory) {
    const auto entries = [](const char* table, size_t count, size_t size) {
      return std::min(IsCodeReadable(table, count * size) / size, count);
    };
    names_ = entries(base + exports.AddressOfNames, exports.NumberOfNames, 4);
    ordinals_ = entries(base + exports.AddressOfNameOrdinals, exports.NumberOfNames, 2);
    functions_ = entries(base + exports.AddressOfFunctions, exports.NumberOfFunctions, 4);
  }

  /// False where the table of names cannot be read.
  bool NameOffset(DWORD index, std::uint32_t& offset) const {
    if (index < names_) {
      std::memcpy(&offset, base_ + exports_.AddressOfNames + index * 4, sizeof offset);
      return true;
    }
    return ReadImage(base_ + exports_.AddressOfNames + index * 4, offset);
  }

  /// The address that GetProcAddress gives for the name. An entry that forwards to another
  /// module, or one that the tables do not hold, is left to GetProcAddress itself.
  std::uintptr_t Address(HMODULE module, DWORD index, const std::string& name) const {
    std::uint16_t ordinal = 0;
    std::uint32_t offset = 0;
    if (index < ordinals_) {
      std::memcpy(&ordinal, base_ + exports_.AddressOfNameOrdinals + index * 2, sizeof ordinal);
      if (ordinal < functions_)
        std::memcpy(&offset, base_ + exports_.AddressOfFunctions + ordinal * 4, sizeof offset);
    }
    const bool forwarded =
        offset >= directory_.VirtualAddress && offset - directory_.VirtualAddress < directory_.Size;
    if (offset == 0 || forwarded)
      return reinterpret_cast<std::uintptr_t>(GetProcAddress(module, name.c_str()));
    return reinterpret_cast<std::uintptr_t>(base_ + offset);
  }

 private:
  const char* base_;
  IMAGE_EXPORT_DIRECTORY exports_;
  IMAGE_DATA_DIRECTORY directory_;
  size_t names_ = 0, ordinals_ = 0, functions_ = 0;
};

}  // namespace

bool FindLineInfo(const void* address, TOstrelDebugInfo& info) {
  const ModuleRecord record = ModulesList().ModuleRecordOfAddress(address);
  if (!record) return false;
  std::optional<DebugIndex>& index = record->debug_index;
  if (!index) return false;
  const auto origin = reinterpret_cast<std::uintptr_t>(CodeOffsetToAddress(record->handle, 0));
  const auto target = reinterpret_cast<std::uintptr_t>(address);
  if (target < origin) return false;
  const std::optional<LineAnswer> answer = index->Find(static_cast<std::uint32_t>(target - origin));
  if (!answer) return false;
  info.kind = DebugInfoKind::Lines;
  info.address = target;
  info.unit_name = answer->unit;
  info.class_name = answer->class_name;
  info.procedure_name = answer->procedure;
  info.line = answer->line;
  const bool frame_start =
      answer->procedure_start &&
      StartsWithFrameOrPushBx(CodeOffsetToAddress(record->handle, *answer->procedure_start));
  info.line_offset = LineOffsetInProcedure(*answer, frame_start);
  return true;
}

void GetDebugInfo(const void* address, DWORD thread_id, bool live_stack, TOstrelDebugInfo& info) {
  info = TOstrelDebugInfo{};
  info.module = ModulesList().ModuleRecordOfAddress(address);
  info.thread_id = thread_id;
  info.live_stack = live_stack;
  if (FindLineInfo(address, info)) return;
  info.kind = info.module ? DebugInfoKind::ModuleOnly : DebugInfoKind::NoModule;
  info.address = reinterpret_cast<std::uintptr_t>(address);
  info.line = 0;
  size_t index = 0;
  if (!info.module || !FindFunctionIndex(info.address, info.module->functions, index)) return;
  const ExportNameParts parts = ParseExportName(info.module->functions[index].name);
  if (parts.kind == ExportNameKind::Nothing) return;
  info.kind = parts.kind == ExportNameKind::Unit ? DebugInfoKind::ExportedUnit
                                                 : DebugInfoKind::ExportedProcedure;
  info.unit_name = parts.unit;
  info.class_name = parts.class_name;
  info.procedure_name = parts.procedure;
}

bool FindFunctionIndex(std::uintptr_t address, const TOstrelFunctionsList& list, size_t& index) {
  std::ptrdiff_t low = 0, high = static_cast<std::ptrdiff_t>(list.size()) - 1;
  bool found = false;
  while (high >= low) {
    const std::ptrdiff_t middle = (low + high) / 2;
    const TOstrelFunctionInfo& function = list[middle];
    const bool holds =
        function.address <= address && address <= std::uintptr_t{function.address} + function.size;
    found = found || holds;
    if (holds || function.address >= address)
      high = middle - 1;
    else
      low = middle + 1;
  }
  index = static_cast<size_t>(low);
  return found && index < list.size();
}

namespace {

/// The scan of EstimateRoutineSize, up to `limit`; memory up to `readable_end` is known to be
/// readable, and beyond it each region is probed once.
std::uint32_t ScanRoutine(const std::uint8_t* start, const std::uint8_t* limit,
                          const std::uint8_t* readable_end) {
  const auto is_return = [](std::uint8_t b) {
    return b == 0xC2 || b == 0xC3 || b == 0xCA || b == 0xCB;
  };
  const bool framed = *start == kPushFrame;
  for (const std::uint8_t* code = start; code < limit; ++code) {
    if (readable_end - code < 2) {
      const size_t readable = IsCodeReadable(code, 2);
      if (readable < 2) return 0;
      readable_end = code + readable;
    }
    // With a frame: its release (pop ebp or leave) directly before the return.
    if (framed ? (code[0] == 0x5D || code[0] == 0xC9) && is_return(code[1]) : is_return(code[0]))
      return static_cast<std::uint32_t>(code - start);
  }
  return 1;
}

/// Remembers the readable stretch that the last probe found, so that the names of a module's
/// exports, which lie side by side, are probed once and not once each.
class ReadableStretch {
 public:
  /// How many of the `length` bytes at `address` are readable.
  size_t Readable(const char* address, size_t length) {
    if (address < start_ || address >= end_ || static_cast<size_t>(end_ - address) < length) {
      start_ = address;
      end_ = address + IsCodeReadable(address, length);
    }
    return std::min(static_cast<size_t>(end_ - address), length);
  }

 private:
  const char* start_ = nullptr;
  const char* end_ = nullptr;
};

}  // namespace

std::uint32_t EstimateRoutineSize(const void* address, const void* end) {
  if (!end || end <= address) return 0;
  const auto* start = static_cast<const std::uint8_t*>(address);
  if (!IsReadableRange(start, 1)) return 0;
  // Memory is probed once per region, not once per byte.
  return ScanRoutine(start, static_cast<const std::uint8_t*>(end), start);
}

bool LoadExportedFunctions(HMODULE module, TOstrelFunctionsList& list) {
  const auto* base = reinterpret_cast<const char*>(module);
  std::uint32_t header = 0;
  IMAGE_NT_HEADERS32 nt{};
  if (!ReadImage(base + 0x3C, header) || !ReadImage(base + header, nt)) return false;
  const char* code_start = base + nt.OptionalHeader.BaseOfCode;
  const char* code_end = code_start + nt.OptionalHeader.SizeOfCode;
  if (!IsReadableRange(code_start, nt.OptionalHeader.SizeOfCode)) return false;
  const IMAGE_DATA_DIRECTORY directory =
      nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const char* sections = base + header + sizeof nt;
  bool in_section = false;
  for (unsigned i = 0; i < nt.FileHeader.NumberOfSections && !in_section; ++i) {
    IMAGE_SECTION_HEADER section{};
    if (!ReadImage(sections + i * sizeof section, section)) return false;
    in_section = directory.VirtualAddress >= section.VirtualAddress &&
                 directory.VirtualAddress < section.VirtualAddress + section.Misc.VirtualSize;
  }
  IMAGE_EXPORT_DIRECTORY exports{};
  if (!in_section || !ReadImage(base + directory.VirtualAddress, exports)) return false;
  if (exports.Characteristics == 0) {
    const DWORD count = std::min(exports.NumberOfNames, exports.NumberOfFunctions);
    // The export tables are probed once each: a system library has over a thousand exports, and
    // each probe is a call into the system.
    const ExportTables tables(base, exports, directory);
    ReadableStretch names;
    for (DWORD i = 0; i < count; ++i) {
      std::uint32_t name_offset = 0;
      if (!tables.NameOffset(i, name_offset)) break;
      const char* name = base + name_offset;
      const std::string text(name, strnlen(name, names.Readable(name, kMaxExportName)));
      const std::uintptr_t address = ResolveSystemStub(tables.Address(module, i, text));
      const auto* code = reinterpret_cast<const std::uint8_t*>(address);
      const bool tiny = InsideIde || code < reinterpret_cast<const std::uint8_t*>(code_start);
      // The code section has been found readable as a whole.
      const bool in_code = code < reinterpret_cast<const std::uint8_t*>(code_end);
      const std::uint32_t size =
          tiny      ? 1
          : in_code ? ScanRoutine(code, reinterpret_cast<const std::uint8_t*>(code_end),
                                  reinterpret_cast<const std::uint8_t*>(code_end))
                    : EstimateRoutineSize(code, code_end);
      list.push_back({text, static_cast<std::uint32_t>(address), size});
    }
  }
  std::sort(list.begin(), list.end(),
            [](const auto& a, const auto& b) { return a.address < b.address; });
  return true;
}
