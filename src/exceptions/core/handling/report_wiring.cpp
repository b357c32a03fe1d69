#include "exceptions/core/handling/report_wiring.h"

#include "exceptions/core/events/event_steps.h"
#include "exceptions/core/events/event_values.h"
#include "exceptions/core/handling/exception_text.h"
#include "exceptions/core/handling/handling.h"
#include "exceptions/core/handling/library_state.h"
#include "exceptions/core/handling/report_steps.h"
#include "exceptions/core/handling/synchronized.h"
#include "exceptions/core/report/handling_stacks.h"
#include "exceptions/core/report/process_memory.h"
#include "exceptions/core/report/report_events.h"
#include "exceptions/core/report/report_values.h"
#include "exceptions/core/symbols/address_lookup.h"
#include "exceptions/core/threads/thread_hooks.h"
#include "exceptions/support/common/computer_name.h"
#include "exceptions/support/common/inside_ide.h"
#include "exceptions/support/common/readable_memory.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/module.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kDateFormat[] = "yyyy-mm-dd hh:nn:ss";

bool Readable(const void* address, size_t size) {
  return IsReadableRange(address, size);
}

void LookUp(const void* address, CallStackEntry& entry) {
  TOstrelDebugInfo info;
  GetDebugInfo(address, 0, false, info);
  entry.kind = static_cast<std::uint8_t>(info.kind);
  entry.module_handle = info.module ? info.module->handle : nullptr;
  entry.module_file = info.module ? info.module->file_name : "";
  entry.address = address;
  entry.unit = info.unit_name;
  entry.class_name = info.class_name;
  entry.procedure = info.procedure_name;
  entry.line = info.line;
  entry.line_offset = info.line_offset;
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
  if (record.thread_object) facts.class_name = record.thread_object->ClassName();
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
                                                ProcessMemory(), LookUp, InsideIde);
  handling.record.CallStack = &handling.call_stack;
}

void FreeCallStacks(Handling& handling) {
  handling.call_stack.clear();
  handling.record.CallStack = nullptr;
}

GeneralValues GatherGeneralValues(const Handling& handling) {
  const ExceptionDispatch& exception = handling.exception;
  GeneralValues values;
  values.start_date = FormatDateTime(kDateFormat, Library().start_time);
  values.exception_date = FormatDateTime(kDateFormat, Now());
  values.name_description = ExtractFileName(ModuleFileName());
  values.parameters = ParametersText(ProgramParameters());
  values.address = IntToHex(reinterpret_cast<std::uintptr_t>(exception.address), 8);
  const HMODULE module = ModuleOfAddress(exception.address);
  values.module = module ? ExtractFileName(ModuleFileName(module)) : "";
  values.type = ExceptionClassName(exception.type);
  values.message = CompleteMessage(CleanMessageText(
      handling.last_message.empty() ? ExceptionMessage(exception.object, exception.type)
                                    : handling.last_message));
  values.has_active_window = !IsConsole();
  values.control_class = handling.parameters.focus_class;
  values.control_text = handling.parameters.focus_text;
  values.computer_name = SafeComputerName();
  return values;
}

std::string BuildReport(Handling& handling) {
  const GeneralValues general = GatherGeneralValues(handling);
  std::optional<CpuRegisters> registers;
  if (const CONTEXT* const context = handling.parameters.context) {
    registers = CpuRegisters{context->Eax, context->Ebx, context->Ecx, context->Edx,
                             context->Esi, context->Edi, context->Esp, context->Eip};
  }
  const std::vector<ModuleRow> modules;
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

}  // namespace

void InstallReportSteps() {
  ActionNotifyProc = NotifyReportAction;
  ErrorNotifyProc = NotifyReportError;
  ReportSteps& steps = HandlingReportSteps();
  steps.build_call_stacks = BuildCallStacks;
  steps.free_call_stacks = FreeCallStacks;
  steps.build_report_text = BuildReport;
  steps.is_duplicate_report = IsDuplicate;
  steps.write_report_log = WriteLog;
}
