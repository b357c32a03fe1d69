#pragma once

#include <windows.h>

class TOstrelModuleOptions;

/// The exception being handled, as every event handler and the events exported by other modules
/// receive it. Its layout is shared with those modules: seven 4-byte fields, no padding.
#pragma pack(push, 1)
struct TOstrelExceptionRecord {
  void* ExceptionObject;          // the thrown value, of any type
  const void* ExceptionAddress;   // the code address of the exception
  DWORD ThreadId;                 // the thread that met it
  const char* ReportText;         // the report built for it; null until it is built
  void* Modules;                  // the module list (TOstrelModulesList) of the handling
  const void* CallStack;          // the call stacks (TOstrelStackList) of the handling
  TOstrelModuleOptions* Options;  // the options in force for this exception
};
#pragma pack(pop)

static_assert(sizeof(TOstrelExceptionRecord) == 7 * 4);
