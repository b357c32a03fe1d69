#pragma once

/// Wraps the program's last unit start step and its first stop step, so that the library learns
/// when unit start-up is over and when shut-down begins (library_state.h). `own_start` is the
/// library's own start step: when no unit after it has a start step, start-up is over with it.
void HookUnitTable(void (*own_start)());

/// Whether start-up ends with the library's own step, which then clears the mark itself.
bool UnitStartEndsWithOwnStep();
