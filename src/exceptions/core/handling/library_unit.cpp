#include "exceptions/core/handling/library_unit.h"

#include <mutex>

#include "exceptions/core/events/event_handlers.h"
#include "exceptions/core/handling/application_hooks.h"
#include "exceptions/core/handling/dispatch.h"
#include "exceptions/core/handling/exception_manager.h"
#include "exceptions/core/handling/freeze_watch.h"
#include "exceptions/core/handling/internal_error.h"
#include "exceptions/core/handling/library_state.h"
#include "exceptions/core/handling/output_wiring.h"
#include "exceptions/core/handling/raise_interception.h"
#include "exceptions/core/handling/report_steps.h"
#include "exceptions/core/handling/report_wiring.h"
#include "exceptions/core/handling/thread_imports.h"
#include "exceptions/core/handling/unit_table_hook.h"
#include "exceptions/core/handling/web_steps.h"
#include "exceptions/core/symbols/embedded_loader.h"
#include "exceptions/core/threads/thread_hooks.h"
#include "exceptions/core/util/restart.h"
#include "exceptions/core/util/system_tests.h"
#include "exceptions/support/common/inside_ide.h"
#include "exceptions/support/common/unit_steps.h"
#include "platform/runtime/catcher.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/module.h"
#include "platform/runtime/raise.h"
#include "platform/runtime/scope_exit.h"
#include "platform/runtime/system_error.h"
#include "platform/runtime/units.h"

namespace {

int unit_starts = 0;  // -1 once started: the unit runs once per process

/// A module whose program carries the library too hands its exceptions to the program's library,
/// which reports them with this module's options. The address goes as the raising call's own: the
/// program cannot tell that it was thrown.
bool OnDispatch(const ExceptionDispatch& exception) {
  if (!Library().secondary_module) return DispatchException(exception);
  const char* address = static_cast<const char*>(exception.address);
  if (exception.program_raised && address) address -= kCallSize;
  return ExceptionManager(exception.object, address, static_cast<unsigned char>(exception.raiser),
                          exception.module);
}

void OnClassThreadFailure(void* object, const void* address) {
  if (object) ManageThrownValue(object, ThrownType(object), address);
}

/// The program carries the library too, and reports for this module.
bool MainModuleReports() {
  const HMODULE main = GetModuleHandleA(nullptr);
  return IsLibrary() && main != OwnModule() && FindExport<void()>(main, "ExceptionManager");
}

/// This module's options as its embedded data gives them; they publish themselves in the block.
std::unique_ptr<TOstrelModuleOptionsEx> OwnOptions() {
  TOstrelModuleInfo record;
  record.handle = OwnModule();
  record.options = std::make_unique<TOstrelModuleOptionsEx>(ModuleFileName(OwnModule()), true);
  LoadModuleData(record, false);  // damaged data leaves the defaults
  return std::unique_ptr<TOstrelModuleOptionsEx>(
      static_cast<TOstrelModuleOptionsEx*>(record.options.release()));
}

void CreateState() {
  LibraryState& library = Library();
  library.module_block = OpenSharedBlock(OwnModule(), kModuleBlockName, 1);
  if (library.module_block) static_cast<unsigned char*>(library.module_block.Data())[0] = 0;
  library.options = OwnOptions();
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
  // A module built without the library's data takes no part: every hook passes straight on.
  if (!HasEmbeddedData(OwnModule())) return;

  CreateState();
  InstallReportSteps();
  InstallOutputSteps();
  DispatchExceptionProc = OnDispatch;
  ClassThreadFailureProc = OnClassThreadFailure;
  library.active = true;  // the state exists: the hooks may go live
  if (!InsideIde && library.hooks_wanted) {
    InstallRaiseInterception(library.secondary_module);
    InstallWebSteps();  // web
    RedirectThreadImports();
  }
  // The application object's routines hand their exceptions over inside the development
  // environment too, where nothing else of the library is hooked.
  if (library.hooks_wanted && !library.secondary_module) HookApplicationRoutines();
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
  ClassThreadFailureProc = nullptr;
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
