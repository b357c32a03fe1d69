#pragma once

// The hooking unit's start and stop steps. Between them the records of patched slots, splices and
// redirected imports exist; the stop step undoes every one of them that is left.

/// The steps themselves.
void InitHooking();
void DoneHooking();

/// The unit's entries for a module's unit table: the steps, run guarded.
void HookingUnitStart();
void HookingUnitStop();
