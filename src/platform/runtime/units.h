#pragma once

// A module does no work in static constructors. It lists its units in one table; they start in
// that order and stop in reverse.

#include <windows.h>

#include <span>

using UnitStep = void (*)();

struct Unit {
  UnitStep start;  // either may be null
  UnitStep stop;
};

/// Starts the units, runs the program block and halts: with 0, or with 1 after an exception that
/// nothing caught. The table must outlive the call.
[[noreturn]] void RunProgram(std::span<Unit> units, void (*program_block)());

/// Stops the units that are still running and ends the process. Called from a stop step, it goes
/// on with the next unit.
[[noreturn]] void Halt(int exit_code);

/// What RunProgram does before and after the program block, for DllMain. A step that ends in
/// EAbort has reported its failure and counts as done. Any other exception is unhandled and makes
/// the result false; it ends start-up, but not shut-down.
bool StartUnits(std::span<Unit> units);
bool StopUnits();

/// The table given to StartUnits. Entries may be changed until their step has begun.
std::span<Unit> RunningUnitTable();

/// The thread that started the units.
DWORD MainThreadId();

/// The boundary of one start or stop step; out of line, like those of boundary.h.
bool RunUnitStep(UnitStep step);
