#include "exceptions/core/report/stack_scan.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr size_t kSlotSize = sizeof(std::uintptr_t);
constexpr size_t kReadableRun = 400;  // tested at once, so that not every slot needs a probe
constexpr size_t kLongestCall = 7;    // CALL [ESP + disp32]

constexpr std::uint8_t kCallRelative = 0xE8;
constexpr std::uint8_t kCallIndirect = 0xFF;
constexpr std::uint8_t kSibEsp = 0x24;
constexpr std::uint8_t kNoSib = 0;

/// The forms of an indirect CALL (FF /2), by their distance back from the return address: the
/// ModR/M byte is `modrm_base` plus a register number that `registers` holds as a bit.
struct IndirectCall {
  size_t length;
  std::uint8_t modrm_base;
  std::uint8_t registers;
  std::uint8_t sib;
  bool absolute;  // the 32-bit address after the ModR/M byte must be readable
};

// In the order tested; the first that matches decides.
constexpr std::array<IndirectCall, 8> kIndirectCalls{{
    {2, 0xD0, 0xFF, kNoSib, false},   // CALL reg
    {2, 0x10, 0xCF, kNoSib, false},   // CALL [reg]
    {3, 0x50, 0xEF, kNoSib, false},   // CALL [reg + disp8]
    {6, 0x90, 0xEF, kNoSib, false},   // CALL [reg + disp32]
    {3, 0x10, 0x10, kSibEsp, false},  // CALL [ESP]
    {4, 0x50, 0x10, kSibEsp, false},  // CALL [ESP + disp8]
    {7, 0x90, 0x10, kSibEsp, false},  // CALL [ESP + disp32]
    {6, 0x10, 0x20, kNoSib, true},    // CALL [absolute]
}};

struct ScanState {
  const ScanRequest& request;
  const ScanMemory& memory;
  AddressLookup lookup;
  TOstrelStackList& list;
  int candidates = 0;
  int added = 0;
};

std::uint8_t ByteAt(std::uintptr_t address) {
  return *reinterpret_cast<const std::uint8_t*>(address);
}

std::int32_t Int32At(std::uintptr_t address) {
  std::int32_t value;
  std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof value);
  return value;
}

void AddStackEntry(ScanState& state, std::uintptr_t address) {
  CallStackEntry entry;
  state.lookup(reinterpret_cast<const void*>(address), entry);
  entry.thread_id = state.request.thread_id;
  entry.live_stack = state.request.live_stack;
  if (!state.request.kinds.Has(entry.kind)) return;
  const int first = state.request.first_index;
  if (first == -1 || (state.candidates >= first && state.added < state.request.maximum_count)) {
    state.list.push_back(std::move(entry));
    ++state.added;
  }
  ++state.candidates;
}

bool Readable(const ScanState& state, std::uintptr_t address, size_t size) {
  return state.memory.readable(reinterpret_cast<const void*>(address), size);
}

bool MatchesIndirect(const ScanState& state, std::uintptr_t ret, const IndirectCall& form) {
  const std::uintptr_t at = ret - form.length;
  if (ByteAt(at) != kCallIndirect) return false;
  const std::uint8_t modrm = ByteAt(at + 1);
  if ((modrm & 0xF8) != form.modrm_base || !(form.registers >> (modrm & 7) & 1)) return false;
  if (form.sib != kNoSib && ByteAt(at + 2) != form.sib) return false;
  if (form.absolute) {
    const auto slot = static_cast<std::uintptr_t>(static_cast<std::uint32_t>(Int32At(at + 2)));
    if (!Readable(state, slot, 4)) return false;
  }
  return true;
}

// A relative call adds the routine it calls as well, unless that cannot be read.
void AddRelativeCall(ScanState& state, std::uintptr_t ret) {
  const std::uintptr_t target = ret + static_cast<std::intptr_t>(Int32At(ret - 4));
  if (!Readable(state, target, 1)) return;
  if (state.request.follow_call_targets) {
    const auto routine = reinterpret_cast<std::uintptr_t>(
        state.memory.resolve_thunk(reinterpret_cast<const void*>(target)));
    if (Readable(state, routine, 5) && ByteAt(routine) != kCallRelative)
      AddStackEntry(state, routine);
  }
  AddStackEntry(state, ret - 5);
}

void ExamineSlot(ScanState& state, std::uintptr_t ret) {
  if (ret < kLongestCall || !Readable(state, ret - kLongestCall, kLongestCall)) return;
  if (ByteAt(ret - 5) == kCallRelative) return AddRelativeCall(state, ret);
  for (const IndirectCall& form : kIndirectCalls) {
    if (MatchesIndirect(state, ret, form)) return AddStackEntry(state, ret - form.length);
  }
}

bool IsNamedKind(std::uint8_t kind) {
  return kind == EntryKind::kExportedProcedure || kind == EntryKind::kExportedUnit ||
         kind == EntryKind::kDebugInfo;
}

void KeepNamedEntries(TOstrelStackList& list, size_t first_new) {
  const auto unwanted = [](const CallStackEntry& entry) {
    return !IsNamedKind(entry.kind) || entry.procedure.find("HandleException") != std::string::npos;
  };
  list.erase(
      std::remove_if(list.begin() + static_cast<std::ptrdiff_t>(first_new), list.end(), unwanted),
      list.end());
}

}  // namespace

void FilterStackEntries(TOstrelStackList& list, size_t first_new, bool inside_ide) {
  if (first_new >= list.size()) return;
  if (inside_ide) KeepNamedEntries(list, first_new);
  for (size_t index = list.size() - 1; index-- > first_new;) {
    CallStackEntry& entry = list[index];
    if (!IsNamedKind(entry.kind)) continue;
    int compared = 0;
    for (size_t next = index + 1; next < list.size() && compared < 2; ++next) {
      const CallStackEntry& later = list[next];
      if (!IsNamedKind(later.kind) || later.module_handle != entry.module_handle) continue;
      ++compared;
      if (later.address == entry.address) {
        entry.kind = EntryKind::kNoModule;
        break;
      }
    }
  }
}

void ScanStackForCalls(TOstrelStackList& list, const ScanRequest& request, const ScanMemory& memory,
                       AddressLookup lookup) {
  const size_t first_new = list.size();
  ScanState state{request, memory, lookup, list};
  if (request.first_address)
    AddStackEntry(state, reinterpret_cast<std::uintptr_t>(request.first_address));

  auto slot = reinterpret_cast<std::uintptr_t>(request.stack_start);
  auto end = reinterpret_cast<std::uintptr_t>(request.stack_end);
  if (slot < end && end - slot > kStackCopyLimit) end = slot + kStackCopyLimit;

  // The slots lie wholly below the end; a fault leaves the loop, and it starts again after the
  // slot that faulted.
  size_t run = 0;
  while (slot + kSlotSize <= end && slot + kSlotSize > slot) {
    const bool ended = memory.run_guarded([&] {
      for (; slot + kSlotSize <= end;
           slot += kSlotSize, run = run >= kSlotSize ? run - kSlotSize : 0) {
        if (run < kSlotSize) {
          if (Readable(state, slot, kReadableRun)) {
            run = kReadableRun;
          } else if (Readable(state, slot, kSlotSize)) {
            run = kSlotSize;
          } else {
            continue;
          }
        }
        std::uintptr_t value;
        std::memcpy(&value, reinterpret_cast<const void*>(slot), sizeof value);
        ExamineSlot(state, value);
      }
    });
    if (ended) break;
    run = 0;
    slot += kSlotSize;
  }
  FilterStackEntries(list, first_new, request.inside_ide);
}

TOstrelStackList BuildCallStack(const ScanRequest& request, const ScanMemory& memory,
                                AddressLookup lookup) {
  TOstrelStackList list;
  ScanStackForCalls(list, request, memory, lookup);
  return list;
}
