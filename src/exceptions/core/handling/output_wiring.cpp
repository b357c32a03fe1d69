#include "exceptions/core/handling/output_wiring.h"

#include <windows.h>

#include "exceptions/core/delivery/library_warning.h"
#include "exceptions/core/delivery/send_folder.h"
#include "exceptions/core/delivery/send_report.h"
#include "exceptions/core/dialogs/exception_dialog.h"
#include "exceptions/core/dialogs/request_dialog.h"
#include "exceptions/core/dialogs/screenshot.h"
#include "exceptions/core/events/event_steps.h"
#include "exceptions/core/events/event_values.h"
#include "exceptions/core/handling/handling.h"
#include "exceptions/core/handling/library_state.h"
#include "exceptions/core/handling/report_steps.h"
#include "exceptions/core/handling/reproduction_section.h"
#include "exceptions/core/handling/send_wiring.h"
#include "exceptions/core/handling/synchronized.h"
#include "exceptions/core/report/report_files.h"
#include "exceptions/core/report/stack_kinds.h"
#include "exceptions/core/report/symbol_naming.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/module.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kFileTimeFormat[] = "yyyy-mm-dd hh:nn:ss";
constexpr char kCannotShowDialog[] = "Cannot show the DialogBox window.";

enum ModuleKind : std::uint8_t { kUnknownModule = 0, kProgramModule = 1, kLibraryModule = 3 };

std::uint8_t ModuleKindOf(const void* module) {
  if (!module) return kUnknownModule;
  return module == GetModuleHandleA(nullptr) ? kProgramModule : kLibraryModule;
}

std::vector<DialogStackEntry> DialogStack(const TOstrelStackList& stack) {
  std::vector<DialogStackEntry> entries;
  entries.reserve(stack.size());
  for (const CallStackEntry& entry : stack) {
    DialogStackEntry row;
    row.thread_id = entry.thread_id;
    row.live_stack = entry.live_stack;
    row.kind = entry.kind;
    row.module_kind = ModuleKindOf(entry.module_handle);
    row.module_file = entry.module_file;
    row.address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(entry.address));
    row.unit = entry.unit;
    row.class_name = entry.class_name;
    row.procedure = entry.procedure;
    row.line = entry.line;
    row.line_offset = entry.line_offset;
    entries.push_back(std::move(row));
  }
  return entries;
}

std::vector<DialogModuleRow> DialogModules() {
  std::vector<DialogModuleRow> rows;
  for (const ModuleRow& module : LoadedModuleRows()) {
    rows.push_back({static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(module.handle)),
                    module.file_name, module.description, module.version, module.size,
                    FormatDateTime(kFileTimeFormat, module.modified), module.folder});
  }
  return rows;
}

/// The terminate button ended the dialog: the handlers may keep the program, and the dialog
/// then comes again.
bool ConfirmTerminate(const Handling& handling) {
  ClearLastWarning();
  CurrentRecord() = handling.record;
  Events().terminate = true;
  RunSynchronized([] { RaiseActionNotify(EventAction::TerminateButton); });
  return Events().terminate;
}

bool ShowDialog(Handling& handling) {
  const ModuleSettings& settings = handling.options.Settings();
  ExceptionDialogInput input;
  input.settings = &settings;
  input.message = handling.last_message;
  input.general_text = handling.texts.general;
  input.cpu_text = handling.texts.cpu;
  input.custom_data_text = Events().custom_data;
  input.stack = DialogStack(handling.call_stack);
  input.modules = DialogModules();
  input.call_stack_kinds = CallStackKinds(settings.StackOptions).Value();
  input.duplicate = handling.duplicate;
  input.errors_handled = Library().handling_count;
  input.confirm_terminate = [&handling] { return ConfirmTerminate(handling); };
  DialogSwitches switches{handling.send_checked, handling.screenshot_checked, false, false};
  const bool shown = ShowExceptionDialog(input, switches);
  if (!shown) LogLibraryWarning(TOstrelLogErrorCode::oeShowError, kCannotShowDialog);
  handling.send_checked = switches.send;
  handling.screenshot_checked = switches.screenshot;
  handling.copy_checked = switches.copy;
  // The dialog's terminate button is the handling's terminate request; leaving the dialog with
  // OK does not take back a request that was made before.
  if (switches.terminate) Library().terminate_requested = true;
  return shown;
}

void AskStepsToReproduce(Handling& handling) {
  const std::string steps = ShowRequestDialog(handling.options.Settings());
  if (steps.empty()) return;
  ReportTexts& texts = handling.texts;
  AddReproductionSection(texts.report, texts.general, handling.options.Settings(), steps);
  texts.to_send = texts.report;
  handling.report_text = texts.report;
  handling.record.ReportText = handling.report_text.c_str();
}

void Capture(Handling& handling) {
  const bool foreground =
      handling.options.Settings().SendOptions.Has(SendOption::ScreenshotOfForegroundWindow);
  CaptureScreen({foreground, handling.parameters.focus_window, handling.parameters.cursor});
}

/// The picture goes into a folder of this handling's own, under the name it travels with, so
/// that another program's handling cannot overwrite it before the send takes it.
void SaveScreenshot(Handling& handling) {
  if (!HasScreenshot()) return;
  try {
    handling.screenshot_folder = std::make_unique<SendFolder>();
  } catch (...) {
    return;  // the report goes without the picture
  }
  const std::string file = handling.screenshot_folder->File(kScreenshotFile);
  SaveScreenshotFile(file);
  handling.screenshot_file = file;
}

void Release(Handling&) {
  ReleaseScreenshot();
}

}  // namespace

void InstallOutputSteps() {
  ReportSteps& steps = HandlingReportSteps();
  steps.show_exception_dialog = ShowDialog;
  steps.show_request_dialog = AskStepsToReproduce;
  steps.capture_screen = Capture;
  steps.save_screenshot = SaveScreenshot;
  steps.release_screen = Release;
  steps.start_sending = StartSending;
  steps.wait_for_senders = WaitForSenders;
}
