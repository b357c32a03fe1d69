#include "exceptions/support/options/module_options.h"

#include "exceptions/support/common/log_file_name.h"
#include "exceptions/support/options/running_module.h"
#include "platform/runtime/exception.h"

TOstrelModuleOptions::TOstrelModuleOptions(std::string module_name, bool share_changes)
    : module_name_(std::move(module_name)), share_changes_(share_changes) {
  filter_class_names_.OnChange = [this] { CheckChanged(); };
  filter_messages_.OnChange = [this] { CheckChanged(); };
  SetDefaults();
  update_depth_ = 0;
}

void TOstrelModuleOptions::SetActive(bool active) {
  handler_active_ = active;
  CheckChanged();
}

void TOstrelModuleOptions::SetFreezeActive(bool active) {
  Change(&ModuleSettings::FreezeActive, active);
}

void TOstrelModuleOptions::Assign(const TOstrelModuleOptions* source) {
  if (!source) throw EConvertError("Impossible to assign nil as TOstrelModuleOptions.");
  if (source == this) return;
  AsOneChange([&] {
    filter_class_names_.Assign(source->filter_class_names_.Strings());
    filter_messages_.Assign(source->filter_messages_.Strings());
    ModuleSettings next = source->settings_;
    next.ReportsToKeep = next.ReportsToKeep == 0 ? 1 : next.ReportsToKeep;
    Replace(std::move(next));
  });
}

void TOstrelModuleOptions::SetDefaults() {
  AsOneChange([&] {
    Replace(ModuleSettings());
    SetActive(true);
  });
}

void TOstrelModuleOptions::SaveToStream(TStream& stream) const {
  WriteOptionsStream(stream, Streamed());
}

void TOstrelModuleOptions::LoadFromStream(TStream& stream, std::uint16_t version) {
  StreamedOptions loaded = ReadOptionsStream(stream, version, Streamed());
  AsOneChange([&] {
    filter_class_names_.Assign(std::move(loaded.filter_class_names));
    filter_messages_.Assign(std::move(loaded.filter_messages));
    settings_ = std::move(loaded.settings);
  });
}

std::string TOstrelModuleOptions::ResolveOutputFile(std::string_view file) const {
  return ::ResolveOutputFile(settings_.LogLocation, file);
}

void TOstrelModuleOptions::CheckChanged() {
  if (update_depth_ <= 0 && share_changes_ && IsRunningModule(module_name_)) NotifyChange();
}

template <typename Body>
void TOstrelModuleOptions::AsOneChange(Body body) {
  BeginChange();
  try {
    body();
  } catch (...) {
    EndChange();
    CheckChanged();
    throw;
  }
  EndChange();
  CheckChanged();
}

void TOstrelModuleOptions::Replace(ModuleSettings next) {
  const bool freeze_active = next.FreezeActive;
  next.FreezeActive = settings_.FreezeActive;
  settings_ = std::move(next);
  SetFreezeActive(freeze_active);
}

StreamedOptions TOstrelModuleOptions::Streamed() const {
  return {settings_, filter_class_names_.Strings(), filter_messages_.Strings()};
}
