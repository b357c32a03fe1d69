#include "platform/runtime/units.h"

#include <cstdlib>
#include <exception>

#include "platform/runtime/boundary.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/fault_frame.h"
#include "platform/runtime/faults.h"
#include "platform/runtime/hooks.h"
#include "platform/runtime/raise.h"

namespace {

std::span<Unit> unit_table;
size_t running_units = 0;
DWORD main_thread_id = 0;

[[noreturn]] void EndThreadOrProgram() {
  if (GetCurrentThreadId() == main_thread_id) Halt(EXIT_FAILURE);
  ExitThread(EXIT_FAILURE);
}

[[noreturn]] void OnTerminate() {
  if (ExceptObject()) {
    ShowCurrentAsUnhandled();
  } else {
    Exception reason("Abnormal program termination");
    ShowUnhandled(&reason, __builtin_return_address(0), reason.what());
  }
  EndThreadOrProgram();
}

/// A fault in a thread that has no boundary, such as one that the system started.
LONG WINAPI OnUnhandledFault(EXCEPTION_POINTERS* fault) {
  if (UnwindProc) UnwindProc(*fault->ContextRecord);
  const auto exception = CreateFaultException(*fault->ExceptionRecord);
  ShowUnhandled(exception.get(), fault->ExceptionRecord->ExceptionAddress, exception->what());
  EndThreadOrProgram();
}

}  // namespace

void RunProgram(std::span<Unit> units, void (*program_block)()) {
  SetUnhandledExceptionFilter(OnUnhandledFault);
  Halt(StartUnits(units) && RunOutermost(*program_block) ? EXIT_SUCCESS : EXIT_FAILURE);
}

void Halt(int exit_code) {
  ExitProcess(StopUnits() ? exit_code : EXIT_FAILURE);
}

bool StartUnits(std::span<Unit> units) {
  unit_table = units;
  main_thread_id = GetCurrentThreadId();
  std::set_terminate(OnTerminate);
  for (running_units = 0; running_units < units.size(); ++running_units) {
    if (!RunUnitStep(units[running_units].start)) return false;
  }
  return true;
}

bool StopUnits() {
  bool clean = true;
  while (running_units > 0) clean = RunUnitStep(unit_table[--running_units].stop) && clean;
  return clean;
}

std::span<Unit> RunningUnitTable() {
  return unit_table;
}

DWORD MainThreadId() {
  return main_thread_id;
}

[[gnu::noipa]] bool RunUnitStep(UnitStep step) {
  try {
    if (step) TranslateFaults(*step);
    return true;
  } catch (const EAbort&) {
    return true;
  } catch (...) {
    ShowCurrentAsUnhandled();
    return false;
  }
}
