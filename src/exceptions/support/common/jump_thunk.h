#pragma once

/// The routine behind an import stub: when `address` holds an indirect jump through a memory
/// slot (FF 25 and the slot's address), and both can be read, the slot's content; otherwise
/// `address` itself.
const void* ResolveJumpThunk(const void* address);
