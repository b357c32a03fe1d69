#include "exceptions/core/handling/report_wiring.h"

#include <cstring>
#include <exception>

#include "exceptions/core/delivery/library_warning.h"
#include "exceptions/core/events/event_steps.h"
#include "exceptions/core/events/event_values.h"
#include "exceptions/core/events/module_events.h"
#include "exceptions/core/handling/exception_text.h"
#include "exceptions/core/handling/handling.h"
#include "exceptions/core/handling/internal_error.h"
#include "exceptions/core/handling/library_state.h"
#include "exceptions/core/handling/report_steps.h"
#include "exceptions/core/handling/synchronized.h"
#include "exceptions/core/report/general_values.h"
#include "exceptions/core/report/handling_stacks.h"
#include "exceptions/core/report/process_memory.h"
#include "exceptions/core/report/report_events.h"
#include "exceptions/core/report/report_values.h"
#include "exceptions/core/report/symbol_naming.h"
#include "exceptions/core/symbols/address_lookup.h"
#include "exceptions/core/symbols/embedded_loader.h"
#include "exceptions/core/symbols/modules_list.h"
#include "exceptions/core/threads/thread_hooks.h"
#include "exceptions/core/web/web_kind.h"
#include "exceptions/support/common/inside_ide.h"
#include "exceptions/support/common/readable_memory.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/module.h"
#include "platform/runtime/object.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kVersionField[] = "1.3";  // the program's version in the general section
constexpr char kLogStep[] = "Log";

bool Readable(const void* address, size_t size) {
  return IsReadableRange(address, size);
}

ThreadFacts FactsOf(const Handling& handling, std::uint32_t thread_id) {
  ThreadFacts facts;
  facts.main = thread_id == Library().main_thread_id;
  if (!handling.snapshot) return facts;
  const int index = handling.snapshot->FindById(thread_id);
  if (index < 0) return facts;
  const ThreadRecord& record = handling.snapshot->Items(index);
  facts.known = true;
  facts.priority = record.priority == ThreadRecord::kPriorityUnknown ? 0 : record.priority;
  if (record.thread_class) facts.class_name = DemangleTypeName(record.thread_class->name());
  return facts;
}

void BuildCallStacks(Handling& handling) {
  const ExceptionParameters& parameters = handling.parameters;
  HandledThread handled;
  handled.thread_id = parameters.thread_id;
  handled.address = handling.exception.address;
  handled.stack_pointer = parameters.stack_pointer;
  handled.stack_top = parameters.stack_top;
  handled.unwound = !handling.handled_stack.bytes.empty();
  handled.raise_stack = handling.handled_stack.bytes;
  handled.raise_thread_id = parameters.thread_id;
  handled.raise_address = handling.exception.address;
  TOstrelThreadsList empty;
  handling.call_stack = BuildHandlingCallStacks(handled, handling.other_threads,
                                                handling.snapshot ? *handling.snapshot : empty,
                                                ProcessMemory(), NameFromDebugInfo, InsideIde);
  handling.record.CallStack = &handling.call_stack;
}

void FreeCallStacks(Handling& handling) {
  handling.call_stack.clear();
  handling.record.CallStack = nullptr;
}

/// The date that the library's own module was built, as its embedded data keeps it; 0 without.
TDateTime CompilationDate() {
  const ModuleRecord own = ModulesList().FindModuleRecord(OwnModule());
  if (!own) return 0;
  TDateTime date = 0;
  static_assert(sizeof date == sizeof own->build_date);
  std::memcpy(&date, own->build_date.data(), sizeof date);
  return date;
}

ExceptionFacts FactsOfException(const Handling& handling) {
  const ExceptionDispatch& exception = handling.exception;
  ExceptionFacts facts;
  facts.start_time = Library().start_time;
  facts.exception_time = handling.time;
  facts.compilation_date = CompilationDate();
  facts.address = exception.address;
  facts.type = ExceptionClassName(exception.type);
  facts.is_exception_object = IsStandardException(exception.object, exception.type);
  facts.message = CleanMessageText(ExceptionMessage(exception.object, exception.type));
  facts.control_class = handling.parameters.focus_class;
  facts.control_text = handling.parameters.focus_text;
  facts.has_active_window = !IsConsole() && !IsWebApplication();
  return facts;
}

void RecordModules(Handling& handling) {
  ModulesList().EnumLoadedModules();
  handling.record.Modules = &ModulesList();
}

std::string BuildReport(Handling& handling) {
  const GeneralValues general = GatherGeneralValues(FactsOfException(handling));
  std::optional<CpuRegisters> registers;
  if (const CONTEXT* const context = handling.parameters.context) {
    registers = CpuRegisters{context->Eax, context->Ebx, context->Ecx, context->Edx,
                             context->Esi, context->Edi, context->Esp, context->Eip};
  }
  const bool with_modules =
      handling.options.Settings().ReportLogOptions.Has(ReportLogOption::ModulesSection);
  const std::vector<ModuleRow> modules =
      with_modules ? ModuleRowsOf(ModulesList()) : std::vector<ModuleRow>();
  handling.record.Modules = &ModulesList();
  handling.texts = BuildReportText(
      handling.options.Settings(),
      {general, handling.call_stack,
       [&](std::uint32_t thread_id) { return FactsOf(handling, thread_id); }, modules, registers,
       handling.parameters.stack_pointer, handling.exception.address, Readable});
  return handling.texts.report;
}

std::string LogFileName(const Handling& handling) {
  return handling.options.GetLogFileName("");
}

/// The version that the main program's file carries; empty without one.
std::string ProgramVersion() {
  std::string description, version;
  GetVersionTexts(ModuleFileName(), description, version);
  return version;
}

/// A log whose newest report was written by another version of the program goes, before the
/// duplicate check reads it. A log that cannot be read is left as it is.
void PurgeLogOfOldVersion(Handling& handling) {
  std::string path, stored;
  try {
    TLogFile& log = handling.log.Open(LogFileName(handling));
    path = log.Path();
    stored = log.FieldValue(kVersionField, log.EntryCount() - 1);
  } catch (const std::exception& error) {
    LogWarning(kLogStep, error.what());
  }
  handling.log.Close();
  if (!stored.empty() && stored != ProgramVersion()) DeleteFileA(path.c_str());
}

bool IsDuplicate(Handling& handling) {
  return CheckDuplicateReport(handling.log, LogFileName(handling), handling.options.Settings(),
                              handling.texts.exception);
}

void WriteLog(Handling& handling) {
  AppendReportToLog(handling.log, LogFileName(handling), handling.options.Settings(),
                    handling.texts, handling.duplicate);
  handling.log.Close();
}

/// The report builder's events, raised for the handling in progress on the waiting thread.
void NotifyReportAction(int action, bool& proceed) {
  if (const Handling* const handling = HandlingInProgress()) CurrentRecord() = handling->record;
  Events().execute = proceed;
  RunSynchronized([action] { RaiseActionNotify(static_cast<EventAction>(action)); });
  proceed = Events().execute;
}

void NotifyReportError(int action, bool& retry) {
  if (const Handling* const handling = HandlingInProgress()) CurrentRecord() = handling->record;
  bool asked = false;
  RunSynchronized([&asked, action] { asked = RaiseErrorNotify(static_cast<EventAction>(action)); });
  retry = asked;
}

/// The password of a module's debug data, asked on the waiting thread: first of the module's own
/// export, then, for another module, of the handlers registered here. The library's own export
/// asks those handlers itself.
std::vector<PasswordSource> PasswordEvents() {
  const auto own_export = [](const TOstrelModuleInfo& module) {
    std::string password;
    RunSynchronized([&] { password = AskModulePassword(module.handle, CurrentRecord()); });
    return password;
  };
  const auto handlers = [](const TOstrelModuleInfo& module) {
    std::string password;
    if (module.handle != OwnModule())
      RunSynchronized([&] { CallPasswordHandlers(CurrentRecord(), password); });
    return password;
  };
  return {own_export, handlers};
}

/// A failed read or write of the report log becomes the library's warning.
void WarnOfReportLog(std::string_view context, std::string_view message) {
  LogLibraryWarning(TOstrelLogErrorCode::oeLogError,
                    Format("[%.*s] %.*s", static_cast<int>(context.size()), context.data(),
                           static_cast<int>(message.size()), message.data()));
}

}  // namespace

void InstallReportSteps() {
  InstallInternalErrorCallStack();
  ActionNotifyProc = NotifyReportAction;
  ErrorNotifyProc = NotifyReportError;
  LogWarningProc = WarnOfReportLog;
  SetPasswordSources(PasswordEvents());
  ClearWarningProc = ClearLastWarning;
  ReportSteps& steps = HandlingReportSteps();
  steps.build_call_stacks = BuildCallStacks;
  steps.free_call_stacks = FreeCallStacks;
  steps.record_modules = RecordModules;
  steps.build_report_text = BuildReport;
  steps.purge_log_of_old_version = PurgeLogOfOldVersion;
  steps.is_duplicate_report = IsDuplicate;
  steps.write_report_log = WriteLog;
}
