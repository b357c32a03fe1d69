#include "exceptions/support/hooking/splicing.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "exceptions/support/common/jump_thunk.h"
#include "exceptions/support/common/readable_memory.h"
#include "exceptions/support/hooking/code_writer.h"
#include "exceptions/support/hooking/hook_errors.h"
#include "exceptions/support/hooking/splice_plan.h"
#include "platform/runtime/critical_section.h"

namespace {

// Enough for the instructions that cover the jump, the longest being 15 bytes.
constexpr size_t kEntryBytes = kJumpLength + 15;

struct FreeCode {
  void operator()(void* code) const { VirtualFree(code, 0, MEM_RELEASE); }
};
using Trampoline = std::unique_ptr<void, FreeCode>;

struct SpliceRecord {
  void* entry;
  Trampoline trampoline;
  size_t trampoline_size;
  std::string saved;  // the entry's bytes as they were
};

struct SpliceList {
  TCriticalSection section;
  std::vector<SpliceRecord> records;
};

SpliceList* splices = nullptr;

std::uint32_t AddressValue(const void* address) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
}

void* Resolved(void* address) {
  return const_cast<void*>(ResolveJumpThunk(address));
}

/// Under the list's lock.
SpliceRecord* FindSplice(void* entry) {
  const auto found = std::ranges::find_if(
      splices->records, [&](const SpliceRecord& record) { return record.entry == entry; });
  return found == splices->records.end() ? nullptr : &*found;
}

SpliceRecord Splice(void* procedure, void* replacement, std::string_view name) {
  const auto* code = static_cast<const std::uint8_t*>(procedure);
  const std::span entry(code, std::min(IsCodeReadable(code, kEntryBytes), kFollowedCodeBytes));
  std::string reason;
  const auto plan = PlanSplice(entry, reason);
  if (!plan) throw OHookingError(name, reason);

  Trampoline trampoline(VirtualAlloc(nullptr, plan->TrampolineSize(), MEM_COMMIT | MEM_RESERVE,
                                     PAGE_EXECUTE_READWRITE));
  if (!trampoline) throw OHookingError(name);
  const std::vector<std::uint8_t> bytes =
      BuildTrampoline(entry, *plan, AddressValue(procedure), AddressValue(trampoline.get()));
  std::memcpy(trampoline.get(), bytes.data(), bytes.size());
  FlushInstructionCache(GetCurrentProcess(), trampoline.get(), bytes.size());

  SpliceRecord record{procedure, std::move(trampoline), bytes.size(),
                      std::string(reinterpret_cast<const char*>(code), plan->copied)};
  if (!WriteJump(procedure, replacement)) throw OHookingError(name);
  return record;
}

}  // namespace

void* SpliceProcedure(void* procedure, void* replacement, std::string_view name) {
  procedure = Resolved(procedure);
  replacement = Resolved(replacement);
  if (!procedure) throw EProcNull(name);
  if (IsSharedArea(procedure)) throw ESharedArea(ModuleFileOf(procedure));
  if (!splices) throw OHookingError(name);
  const std::scoped_lock lock(splices->section);
  if (const SpliceRecord* spliced = FindSplice(procedure)) return spliced->trampoline.get();
  return splices->records.emplace_back(Splice(procedure, replacement, name)).trampoline.get();
}

bool UnspliceProcedure(void* entry) {
  if (!splices) return false;
  const std::scoped_lock lock(splices->section);
  SpliceRecord* const record = FindSplice(entry);
  if (!record) return false;
  WriteCode(record->entry, record->saved.data(), record->saved.size());
  splices->records.erase(splices->records.begin() + (record - splices->records.data()));
  return true;
}

void CreateSpliceList() {
  if (!splices) splices = new SpliceList;
}

void UnspliceAll() {
  if (!splices) return;
  {
    const std::scoped_lock lock(splices->section);
    while (!splices->records.empty()) UnspliceProcedure(splices->records.back().entry);
  }
  delete std::exchange(splices, nullptr);
}
