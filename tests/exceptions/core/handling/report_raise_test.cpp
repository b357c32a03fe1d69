// A real raise, taken through the raise interception, becomes a report in a report log file that
// the log's own reader reads back.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exceptions/core/handling/dispatch_hook.h"
#include "exceptions/core/handling/raise_interception.h"
#include "exceptions/core/handling/raise_stack.h"
#include "exceptions/core/report/general_values.h"
#include "exceptions/core/report/handling_stacks.h"
#include "exceptions/core/report/process_memory.h"
#include "exceptions/core/report/report_events.h"
#include "exceptions/core/report/report_log.h"
#include "exceptions/core/threads/thread_capture.h"
#include "exceptions/core/threads/thread_hooks.h"
#include "exceptions/core/util/system_tests.h"
#include "exceptions/support/common/readable_memory.h"
#include "exceptions/support/reportlog/report_sections.h"
#include "platform/runtime/boundary.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/units.h"

namespace {

// Where each of the test's routines returns to in its caller, recorded as they run.
struct Marker {
  const char* name;
  const void* return_address = nullptr;
};
Marker markers[] = {{"RaiseInner"}, {"RaiseMiddle"}, {"WaitInWaiter"}};
HANDLE release_waiter = nullptr;
std::string log_file;
std::string stored_report;
DWORD waiter_id = 0;

[[gnu::noipa]] void RaiseInner() {
  markers[0].return_address = __builtin_return_address(0);
  throw Exception("Raised for the report");
}
[[gnu::noipa]] void RaiseMiddle() {
  markers[1].return_address = __builtin_return_address(0);
  RaiseInner();
  asm volatile("");  // the call above is no tail call
}
[[gnu::noipa]] void RaiseOuter() {
  RaiseMiddle();
  asm volatile("");
}

[[gnu::noipa]] void WaitInWaiter() {
  markers[2].return_address = __builtin_return_address(0);
  WaitForSingleObject(release_waiter, INFINITE);
  asm volatile("");
}
[[gnu::noipa]] DWORD WINAPI Waiter(void*) {
  WaitInWaiter();
  return 0;
}

// Names the call sites just before each recorded return address, as the debug information
// would: the routine that made the call.
void NameAddress(const void* address, CallStackEntry& entry) {
  entry.address = address;
  MEMORY_BASIC_INFORMATION region{};
  if (VirtualQuery(address, &region, sizeof region) == 0 || region.State != MEM_COMMIT) return;
  char file[MAX_PATH];
  if (GetModuleFileNameA(static_cast<HMODULE>(region.AllocationBase), file, MAX_PATH) == 0) return;
  entry.kind = EntryKind::kModuleOnly;
  entry.module_handle = region.AllocationBase;
  entry.module_file = file;
  const char* callers[] = {"RaiseMiddle", "RaiseOuter", "Waiter"};
  for (size_t i = 0; i < std::size(markers); ++i) {
    const auto* ret = static_cast<const char*>(markers[i].return_address);
    const auto* at = static_cast<const char*>(address);
    if (ret && at < ret && at >= ret - 7) {
      entry.kind = EntryKind::kDebugInfo;
      entry.unit = "report_raise_test.cpp";
      entry.procedure = callers[i];
      entry.line = static_cast<int>(i + 1);
    }
  }
}

bool ReportDispatch(const ExceptionDispatch& exception) {
  TOstrelThreadsList& registry = *ThreadRegistry();
  const std::unique_ptr<TOstrelThreadsList> snapshot = registry.Snapshot();
  const std::vector<ThreadCapture> captures =
      CaptureThreads(registry, *snapshot,
                     [](const ThreadRecord& record) { return record.thread_id == waiter_id; });
  const RaiseStackCopy raise = TakeRaiseStack();
  HandledThread handled;
  handled.thread_id = GetCurrentThreadId();
  handled.address = exception.address;
  handled.stack_pointer = exception.stack_pointer;
  handled.stack_top = exception.stack_top;
  handled.raise_stack = raise.bytes;
  handled.raise_thread_id = raise.thread_id;
  handled.raise_address = raise.address;
  const TOstrelStackList stacks =
      BuildHandlingCallStacks(handled, captures, *snapshot, ProcessMemory(), NameAddress, false);

  ExceptionFacts facts;
  facts.exception_time = facts.start_time = 45000.5;
  facts.address = exception.address;
  facts.type = "Exception";
  facts.message = static_cast<Exception*>(exception.object)->what();
  const GeneralValues general = GatherGeneralValues(facts);
  const std::vector<ModuleRow> modules = {
      {GetModuleHandleA(nullptr), "report_raise_test.exe", "", "", 1, 0, "C:\\"}};
  std::optional<CpuRegisters> registers;
  if (exception.context)
    registers = CpuRegisters{exception.context->Eax, exception.context->Ebx, exception.context->Ecx,
                             exception.context->Edx, exception.context->Esi, exception.context->Edi,
                             exception.context->Esp, exception.context->Eip};
  ModuleSettings settings;
  const auto facts_of = [&](std::uint32_t id) {
    return FactsOfThread(*snapshot, id, snapshot->Items(0).thread_id);
  };
  const auto readable = [](const void* address, size_t size) {
    return IsReadableRange(address, size);
  };
  ReportTexts texts =
      BuildReportText(settings, {general, stacks, facts_of, modules, registers,
                                 exception.stack_pointer, exception.address, readable});
  ReportLog log;
  AppendReportToLog(log, log_file, settings, texts, false);
  return false;
}

TEST(ReportOfARaise, CallStacksOfBothThreadsReachTheLogFile) {
  Unit none;
  StartUnits({&none, 0});
  StartThreadRegistry();
  const UniqueHandle release(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  release_waiter = release.get();
  const UniqueHandle waiter(HookedCreateThread(nullptr, 0, Waiter, nullptr, 0, &waiter_id));
  ASSERT_TRUE(waiter);
  const DWORD deadline = GetTickCount() + 10'000;
  while (!markers[2].return_address && GetTickCount() < deadline) Sleep(1);
  Sleep(50);  // into its wait

  log_file = TempFolder() + "report_raise_test.olf";
  DeleteFileA(log_file.c_str());
  DispatchExceptionProc = ReportDispatch;
  InstallRaiseInterception(false);
  RunOutermost(RaiseOuter);
  RemoveRaiseInterception();
  DispatchExceptionProc = nullptr;
  SetEvent(release.get());
  WaitForSingleObject(waiter.get(), 10'000);
  StopThreadRegistry();

  TLogFile stored(log_file, true);
  ASSERT_EQ(stored.EntryCount(), 1);
  EXPECT_EQ(stored.FieldValue("2.4", 0), "Exception");
  EXPECT_EQ(stored.FieldValue("2.5", 0), "Raised for the report.");
  const std::string report = stored.AllText();
  const std::string stacks = CallStackText(report);
  const size_t exception_block =
      stacks.find("Exception Thread: ID=" + std::to_string(GetCurrentThreadId()) + "; ");
  const size_t middle = stacks.find("|RaiseMiddle");
  const size_t outer = stacks.find("|RaiseOuter");
  const size_t waiter_block =
      stacks.find("Running Thread: ID=" + std::to_string(waiter_id) + "; Priority=");
  const size_t waiter_entry = stacks.find("|Waiter");
  EXPECT_NE(exception_block, std::string::npos) << stacks;
  EXPECT_NE(middle, std::string::npos) << stacks;
  EXPECT_NE(outer, std::string::npos) << stacks;
  EXPECT_LT(middle, outer) << "the innermost call first";
  EXPECT_NE(waiter_block, std::string::npos) << stacks;
  EXPECT_NE(waiter_entry, std::string::npos) << stacks;
  EXPECT_LT(outer, waiter_block);
  EXPECT_LT(waiter_block, waiter_entry);
  EXPECT_NE(ModulesText(report).find("|report_raise_test.exe|"), std::string::npos);
  EXPECT_NE(CpuText(report).find("EIP: "), std::string::npos) << CpuText(report);
  EXPECT_NE(GeneralText(report).find("4.3 Total Memory"), std::string::npos);
}

}  // namespace
