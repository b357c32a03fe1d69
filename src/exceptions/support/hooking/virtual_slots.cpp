#include "exceptions/support/hooking/virtual_slots.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "exceptions/support/common/readable_memory.h"
#include "exceptions/support/hooking/code_writer.h"
#include "platform/runtime/critical_section.h"

namespace {

struct SlotRecord {
  void* table;
  void* previous;
  int index;
};

class THookedMethodsList {
 public:
  THookedMethodsList(const THookedMethodsList&) = delete;
  THookedMethodsList& operator=(const THookedMethodsList&) = delete;
  THookedMethodsList() = default;

  ~THookedMethodsList() {
    std::scoped_lock lock(section_);
    while (!records_.empty()) Restore(records_.front().table, records_.front().index);
  }

  std::vector<SlotRecord>::iterator Find(void* table, int index) {
    return std::ranges::find_if(records_, [&](const SlotRecord& record) {
      return record.table == table && record.index == index;
    });
  }

  void* Patch(void* table, int index, void* value) {
    void** const slot = Slot(table, index);
    if (!IsReadableRange(slot, sizeof *slot)) return nullptr;
    void* const current = *slot;
    std::scoped_lock lock(section_);
    const auto record = Find(table, index);
    if (current == value) return record == records_.end() ? current : record->previous;
    WriteSlot(slot, value);
    // A slot patched again keeps the record of its first value, the one to restore.
    if (record == records_.end()) records_.push_back({table, current, index});
    return current;
  }

  bool Restore(void* table, int index) {
    std::scoped_lock lock(section_);
    const auto record = Find(table, index);
    if (record == records_.end()) return false;
    WriteSlot(Slot(table, index), record->previous);
    records_.erase(record);
    return true;
  }

 private:
  static void** Slot(void* table, int index) { return static_cast<void**>(table) + index; }

  TCriticalSection section_;
  std::vector<SlotRecord> records_;
};

THookedMethodsList* hooked_methods = nullptr;

}  // namespace

void* PatchVirtualSlot(void* table, int index, void* value) {
  return hooked_methods ? hooked_methods->Patch(table, index, value) : nullptr;
}

bool RestoreVirtualSlot(void* table, int index) {
  return hooked_methods && hooked_methods->Restore(table, index);
}

void CreateVirtualSlotList() {
  if (!hooked_methods) hooked_methods = new THookedMethodsList;
}

void RestoreAllVirtualSlots() {
  delete std::exchange(hooked_methods, nullptr);
}
