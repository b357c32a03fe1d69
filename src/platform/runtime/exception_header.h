#pragma once

// The records that the Itanium C++ ABI keeps for exceptions in flight.

#include <cxxabi.h>
#include <unwind.h>

#include <typeinfo>

/// Lies just before every thrown object.
struct ExceptionHeader {
  void* type_or_object;  // the object in a dependent header, which std::rethrow_exception makes
  void (*destructor)(void*);
  void (*unexpected_handler)();
  void (*terminate_handler)();
  ExceptionHeader* next_caught;
  int handler_count;
  int handler_switch_value;
  const unsigned char* action_record;
  const unsigned char* language_specific_data;
  _Unwind_Ptr landing_pad;
  void* adjusted_object;
  _Unwind_Exception unwind;

  static ExceptionHeader* Before(void* end) { return static_cast<ExceptionHeader*>(end) - 1; }

  void* Object() {
    const bool dependent = (unwind.exception_class & 1) != 0;
    return dependent ? type_or_object : this + 1;
  }
};

struct ThreadExceptions {
  ExceptionHeader* caught;
  unsigned uncaught_count;

  static ThreadExceptions& Current() {
    return *reinterpret_cast<ThreadExceptions*>(abi::__cxa_get_globals());
  }
};
