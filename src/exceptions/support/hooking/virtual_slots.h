#pragma once

// Replacing single slots of a class's virtual-method table, with a record of each slot's first
// value so that the slot can be given it back. The records are kept from the hooking unit's start
// step to its stop step, which restores every slot still patched.

/// Writes `value` into slot `index` (counted in 4-byte slots from `table`, and negative for those
/// before it) and returns the value that callers should pass calls on to: the slot's value, or,
/// when the slot already holds `value`, the value it had before it was first patched. Null
/// outside the unit's lifetime and for a slot that cannot be read.
void* PatchVirtualSlot(void* table, int index, void* value);

/// Gives the slot the value it had before it was first patched; false when it was not patched.
bool RestoreVirtualSlot(void* table, int index);

/// For the unit's steps.
void CreateVirtualSlotList();
void RestoreAllVirtualSlots();
