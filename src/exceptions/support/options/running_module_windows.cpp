#include <windows.h>

#include <string>

#include "exceptions/support/options/running_module.h"
#include "platform/runtime/module.h"

bool IsRunningModule(std::string_view module_name) {
  return !module_name.empty() && GetModuleHandleA(std::string(module_name).c_str()) == OwnModule();
}
