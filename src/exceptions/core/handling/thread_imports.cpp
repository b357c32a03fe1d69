#include "exceptions/core/handling/thread_imports.h"

#include <string>
#include <vector>

#include "exceptions/core/threads/thread_hooks.h"
#include "exceptions/support/hooking/import_redirect.h"
#include "platform/runtime/module.h"

namespace {

constexpr char kSystemModule[] = "kernel32.dll";

struct ThreadImport {
  const char* routine;
  void* hook;
};

const ThreadImport kThreadImports[] = {
    {"CreateThread", reinterpret_cast<void*>(HookedCreateThread)},
    {"ResumeThread", reinterpret_cast<void*>(HookedResumeThread)},
    {"ExitThread", reinterpret_cast<void*>(HookedExitThread)},
};

}  // namespace

void RedirectThreadImports() {
  const std::vector<std::string> modules = {ModuleFileName(OwnModule())};
  for (const ThreadImport& import : kThreadImports) {
    void* system_routine = nullptr;  // the hooks find it themselves
    RedirectModuleImports(modules, kSystemModule, true, system_routine, import.hook,
                          import.routine);
  }
}
