#pragma once

// Splicing a routine: its entry is overwritten with a jump to a replacement, and the instructions
// that the jump covers move into a trampoline, which runs the routine as it was. Splices last until
// they are undone, at the latest by the hooking unit's stop step.

#include <string_view>

/// Splices `procedure` onto `replacement` (import stubs of either are first followed to the
/// routine behind them) and returns the trampoline; a routine already spliced keeps its first
/// splice, whose trampoline is returned. Throws EProcNull for a null procedure, ESharedArea for
/// the shared memory of Windows 9x, and OHookingError, changing nothing, when the entry's
/// instructions cannot be moved (one that the length tables do not know among them).
void* SpliceProcedure(void* procedure, void* replacement, std::string_view name);

/// Gives a spliced entry its bytes back and frees the trampoline; false when it was not spliced.
bool UnspliceProcedure(void* entry);

/// For the unit's steps.
void CreateSpliceList();
void UnspliceAll();
