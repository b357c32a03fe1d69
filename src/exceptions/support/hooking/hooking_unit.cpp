#include "exceptions/support/hooking/hooking_unit.h"

#include "exceptions/support/common/unit_steps.h"
#include "exceptions/support/hooking/import_redirect.h"
#include "exceptions/support/hooking/splicing.h"
#include "exceptions/support/hooking/virtual_slots.h"

void InitHooking() {
  CreateImportUndoList();
  CreateVirtualSlotList();
  CreateSpliceList();
}

void DoneHooking() {
  UndoImportRedirections();
  RestoreAllVirtualSlots();
  UnspliceAll();
}

void HookingUnitStart() {
  SafeRunUnitStep(InitHooking, "OHook.Init");
}

void HookingUnitStop() {
  SafeRunUnitStep(DoneHooking, "OHook.Done");
}
