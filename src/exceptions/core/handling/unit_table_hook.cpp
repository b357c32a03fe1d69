#include "exceptions/core/handling/unit_table_hook.h"

#include "exceptions/core/handling/library_state.h"
#include "platform/runtime/units.h"

namespace {

UnitStep last_start = nullptr;
UnitStep first_stop = nullptr;
Unit* last_start_entry = nullptr;
bool ends_with_own_step = false;

void LastStartThenDone() {
  const UnitStep step = last_start;
  const auto done = [step] {
    Library().in_unit_initialisation = false;
    last_start_entry->start = step;
  };
  try {
    step();
  } catch (...) {
    done();
    throw;
  }
  done();
}

void ShutDownBegins() {
  Library().in_unit_finalisation = true;
  first_stop();
}

}  // namespace

void HookUnitTable(void (*own_start)()) {
  const std::span<Unit> units = RunningUnitTable();
  ends_with_own_step = false;
  for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
    if (!unit->start) continue;
    if (unit->start == own_start) {
      ends_with_own_step = true;  // its step has begun: the entry is read already
    } else {
      last_start = unit->start;
      last_start_entry = &*unit;
      unit->start = LastStartThenDone;
    }
    break;
  }
  for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
    if (!unit->stop) continue;
    first_stop = unit->stop;
    unit->stop = ShutDownBegins;
    break;
  }
}

bool UnitStartEndsWithOwnStep() {
  return ends_with_own_step;
}
