#pragma once

#include <windows.h>

#include "platform/runtime/hooks.h"

/// The length of the call instruction that a thrown exception's address lies just behind.
inline constexpr DWORD kCallSize = 5;

/// In a catch block: the thrown value, of whatever type. Null elsewhere.
void* ExceptObject();

/// In a catch block: where that value was first thrown (see Raise::address). Null elsewhere.
const void* ExceptAddr();

struct FaultOrigin {
  RaiseKind kind;
  const void* address;
  const CONTEXT* context;
};

/// Makes the calling thread's next throw count as coming from a fault.
void AnnounceFault(const FaultOrigin& origin);
