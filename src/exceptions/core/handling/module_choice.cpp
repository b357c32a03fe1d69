#include "exceptions/core/handling/module_choice.h"

#include "exceptions/core/handling/handling.h"
#include "exceptions/core/handling/library_state.h"
#include "exceptions/core/symbols/embedded_loader.h"
#include "exceptions/core/symbols/modules_list.h"
#include "platform/runtime/module.h"

namespace {

bool HasDebugInformation(const ModuleRecord& record) {
  return record && record->debug_index.has_value();
}

}  // namespace

const TOstrelModuleOptions& OptionsOf(const TOstrelModuleInfo& record) {
  if (record.handle == OwnModule() || !record.options) return CurrentOstrelLogOptions();
  return *record.options;
}

ModuleRecord ChooseModuleRecord(const ExceptionDispatch& exception) {
  TOstrelModulesList& modules = ModulesList();
  const HMODULE fallback =
      exception.module == OwnModule() ? GetModuleHandleA(nullptr) : OwnModule();
  EnterSection(Section::ModuleOfAddress);
  ModuleRecord chosen =
      exception.address ? modules.ModuleRecordOfAddress(exception.address) : ModuleRecord();
  if (!HasDebugInformation(chosen)) {
    EnterSection(Section::ModuleOfCaller);
    if (ModuleRecord caller = modules.FindModuleRecord(exception.module)) chosen = caller;
  }
  ModuleRecord fallback_record;
  if (fallback) {
    EnterSection(Section::FallbackModule);
    fallback_record = modules.FindModuleRecord(fallback);
  }
  if (!HasDebugInformation(chosen) && fallback_record) chosen = fallback_record;
  if (!chosen) return chosen;
  if (chosen->handle != OwnModule()) ReloadSharedOptions(*chosen);
  const bool main_options_wanted =
      OptionsOf(*chosen).Settings().BehaviourFlags.Has(BehaviourFlag::UseMainModuleOptions);
  if (main_options_wanted && HasDebugInformation(fallback_record)) chosen = fallback_record;
  return chosen;
}
