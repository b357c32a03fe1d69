#pragma once

// Sees every exception of the module through the run-time's hooks: throws and rethrows, faults,
// stacks of faults that are given up, and exceptions that nothing caught. Each is recorded, the
// raising thread's stack is kept, and one that the program will not handle goes on to the
// dispatch (dispatch_hook.h).

#include <windows.h>

#include <typeinfo>

#include "exceptions/core/handling/site_cache.h"

struct Interception {
  void* object;
  const std::type_info* type;  // null when unknown
  const void* address;
  bool program_raised;
  bool unwind;  // the stack of a fault that is given up: recorded, never dispatched
  const CONTEXT* context;
  const void* stack_floor;  // where the search of the catching frame starts; null: no search
};

/// Makes the interception's state, then puts its procedures into the run-time's hooks.
/// `secondary_module`: another module of the process reports for this one.
void InstallRaiseInterception(bool secondary_module);

/// Gives the hooks back, waits for interceptions in progress and frees the state.
void RemoveRaiseInterception();

void InterceptRaise(const Interception& interception);

/// Whether an exception of this type is reported at all: an EAbort and its kin are not.
bool IsReportableType(const std::type_info* type);

/// The answers kept for raise sites.
ExceptionSiteCache& SiteCache();
