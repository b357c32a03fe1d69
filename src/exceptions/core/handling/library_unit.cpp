#include "exceptions/core/handling/library_unit.h"

#include <mutex>

#include "exceptions/core/events/event_handlers.h"
#include "exceptions/core/handling/dispatch.h"
#include "exceptions/core/handling/freeze_watch.h"
#include "exceptions/core/handling/internal_error.h"
#include "exceptions/core/handling/library_state.h"
#include "exceptions/core/handling/output_wiring.h"
#include "exceptions/core/handling/raise_interception.h"
#include "exceptions/core/handling/report_steps.h"
#include "exceptions/core/handling/report_wiring.h"
#include "exceptions/core/handling/unit_table_hook.h"
#include "exceptions/core/threads/thread_hooks.h"
#include "exceptions/core/util/restart.h"
#include "exceptions/core/util/system_tests.h"
#include "exceptions/support/common/inside_ide.h"
#include "exceptions/support/common/unit_steps.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/module.h"
#include "platform/runtime/scope_exit.h"
#include "platform/runtime/system_error.h"
#include "platform/runtime/units.h"

namespace {

int unit_starts = 0;  // -1 once started: the unit runs once per process

bool OnDispatch(const ExceptionDispatch& exception) {
  return DispatchException(exception);
}

/// The program carries the library too, and reports for this module.
bool MainModuleReports() {
  const HMODULE main = GetModuleHandleA(nullptr);
  return IsLibrary() && main != OwnModule() && FindExport<void()>(main, "ExceptionManager");
}

void CreateState() {
  LibraryState& library = Library();
  library.options = std::make_unique<TOstrelModuleOptionsEx>(ModuleFileName(OwnModule()), true);
  library.module_block = OpenSharedBlock(OwnModule(), kModuleBlockName, 1);
  if (library.module_block) static_cast<unsigned char*>(library.module_block.Data())[0] = 0;
  library.main_thread_id = MainThreadId() ? MainThreadId() : GetCurrentThreadId();
  library.main_stack_top = CurrentStackTop();
  library.main_thread = DuplicateThreadHandle(GetCurrentThread());
  if (!library.main_thread) throw EOSError("Main thread handle");
  library.start_time = Now();
  library.terminate_requested = false;
  library.handling_count = 0;
  library.crash_times.clear();
  CreateEventHandlers();
  StartThreadRegistry();
}

void FreeState() {
  LibraryState& library = Library();
  StopThreadRegistry();
  FreeEventHandlers();
  library.crash_times.clear();
  library.main_thread.reset();
  library.module_block.Close();
  library.options.reset();
}

}  // namespace

void InstallHandlers() {
  SafeRunHook = ReportInternalError;
  LibraryState& library = Library();
  library.secondary_module = MainModuleReports();
  library.hooks_wanted = true;  // the run-time is linked into each module
  RememberRestartFolder();
  library.in_unit_initialisation = true;
  library.in_unit_finalisation = false;
  if (!InsideIde) HookUnitTable(OstrelLogUnitStart);
  // Every module that links the library takes part, with default options until its embedded
  // data is read.

  CreateState();
  InstallReportSteps();
  InstallOutputSteps();
  DispatchExceptionProc = OnDispatch;
  library.active = true;  // the state exists: the hooks may go live
  if (!InsideIde && library.hooks_wanted) InstallRaiseInterception(library.secondary_module);
  if (!InsideIde) StartFreezeWatch();
}

void RemoveHandlers() {
  LibraryState& library = Library();
  if (!library.active) return;
  if (!InsideIde && library.hooks_wanted) RemoveRaiseInterception();
  StopFreezeWatch();
  if (const auto wait_for_senders = HandlingReportSteps().wait_for_senders) wait_for_senders();
  {
    const std::scoped_lock no_handling(library.dispatch);
    library.active = false;  // the hooks are dead: the state may go
  }
  DispatchExceptionProc = nullptr;
  FreeState();
}

void OstrelLogUnitStart() {
  if (unit_starts-- != 0) return;
  const ScopeExit start_up_over([] {
    if (UnitStartEndsWithOwnStep()) Library().in_unit_initialisation = false;
  });
  SafeRunUnitStep(InstallHandlers, "RavazovovIvi.Init");
}

void OstrelLogUnitStop() {
  if (++unit_starts != 0) return;
  SafeRunUnitStep(RemoveHandlers, "RavazovovIvi.Done");
}
