#include "exceptions/core/handling/thread_imports.h"

#include <string>
#include <vector>

#include "exceptions/core/threads/thread_hooks.h"
#include "exceptions/support/hooking/import_redirect.h"
#include "platform/runtime/module.h"

namespace {

constexpr char kSystemModule[] = "kernel32.dll";

struct ThreadImport {
  const char* dll;
  const char* routine;
  void* hook;
};

const ThreadImport kThreadImports[] = {
    {kSystemModule, "CreateThread", reinterpret_cast<void*>(HookedCreateThread)},
    {kSystemModule, "ResumeThread", reinterpret_cast<void*>(HookedResumeThread)},
    {kSystemModule, "ExitThread", reinterpret_cast<void*>(HookedExitThread)},
    // The run-time's thread starts reach the system through its own imports.
    {kCrtModule, "_beginthreadex", reinterpret_cast<void*>(HookedBeginThreadEx)},
    {kCrtModule, "_beginthread", reinterpret_cast<void*>(HookedBeginThread)},
};

}  // namespace

void RedirectThreadImports() {
  const std::vector<std::string> modules = {ModuleFileName(OwnModule())};
  for (const ThreadImport& import : kThreadImports) {
    void* system_routine = nullptr;  // the hooks find it themselves
    RedirectModuleImports(modules, import.dll, true, system_routine, import.hook, import.routine);
  }
}
