#include "exceptions/core/handling/internal_error.h"

#include <windows.h>

#include "exceptions/core/delivery/internal_error.h"
#include "exceptions/core/handling/exception_text.h"
#include "exceptions/core/handling/handling.h"
#include "exceptions/core/report/process_memory.h"
#include "exceptions/core/report/symbol_naming.h"
#include "exceptions/core/util/system_tests.h"
#include "exceptions/core/util/thread_state.h"
#include "exceptions/support/common/inside_ide.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/text.h"

namespace {

constexpr int kMostEntries = 100;

std::string ClassOfHandledException() {
  const std::type_info* const type = HandledExceptionType();
  return type ? ExceptionClassName(type) : std::string();
}

/// Where the scan starts: the thread's walk stack pointer when it has one on this stack, else
/// here.
const void* ScanStart(const void* here, const void* top) {
  const void* walk = CurrentThreadState().walk_stack_pointer;
  if (!InsideIde && walk && walk >= here && walk < top) return walk;
  return here;
}

TOstrelStackList TraceThisThread(bool follow_call_targets) {
  const char here = 0;
  ScanRequest request;
  request.stack_end = CurrentStackTop();
  request.stack_start = ScanStart(&here, request.stack_end);
  request.maximum_count = kMostEntries;
  request.follow_call_targets = follow_call_targets;
  request.thread_id = GetCurrentThreadId();
  return BuildCallStack(request, ProcessMemory(), NameFromDebugInfo);
}

std::string EntryLine(size_t index, const CallStackEntry& entry) {
  std::string line = IntToHex(index, 2) + " $" +
                     IntToHex(reinterpret_cast<std::uintptr_t>(entry.address), 8) + " - [" +
                     IntToHex(reinterpret_cast<std::uintptr_t>(entry.module_handle), 8) + "] " +
                     ExtractFileName(entry.module_file);
  if (entry.line != 0) {
    line += Format(" - %s - %s - %s - %d", entry.unit.c_str(), entry.class_name.c_str(),
                   entry.procedure.c_str(), entry.line);
  }
  return line + kCrLf;
}

}  // namespace

std::string CurrentCallStackText() {
  TOstrelStackList entries;
  try {
    entries = TraceThisThread(true);
  } catch (...) {  // once more, without following calls to their targets
    entries = TraceThisThread(false);
  }
  std::string text;
  for (size_t i = 0; i < entries.size(); ++i) text += EntryLine(i, entries[i]);
  return text;
}

void InstallInternalErrorCallStack() {
  InternalErrorCallStack = CurrentCallStackText;
}

void ReportInternalError(const std::string& text) {
  ::ReportInternalError(text, ClassOfHandledException());
}

void ReportHandlingFailure(const Handling& handling) {
  const std::type_info* const type = handling.exception.type;
  ::ReportInternalError(std::to_string(static_cast<int>(CurrentSection())),
                        type ? ExceptionClassName(type) : std::string());
}
