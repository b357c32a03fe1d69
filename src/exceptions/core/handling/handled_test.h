#pragma once

// Whether a raise will be caught, decided while its stack is intact.

#include <typeinfo>

#include "exceptions/core/handling/dispatch_hook.h"
#include "exceptions/core/handling/site_cache.h"

struct HandledQuery {
  void* object;
  const std::type_info* type;
  const void* address;
  const void* stack_pointer;  // the raising code's, part of the cache key
  const void* stack_floor;    // where the search of the catching frame starts
  bool secondary_module;      // another module of the process reports for this one
};

/// Handled means that the program catches the exception itself. Not handled are exceptions that
/// nothing catches and those that reach only a boundary that would report them as unhandled (the
/// program's, a unit step's, a TThread's last-chance frame, a safecall boundary); `frame_kind`
/// says which. In a secondary module every exception counts as handled.
bool IsExceptionHandled(const HandledQuery& query, ExceptionSiteCache& cache,
                        FrameKind& frame_kind);
