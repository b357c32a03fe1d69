#include "exceptions/support/hooking/hook_errors.h"

#include <string>

namespace {

std::string Quoted(const char* before, std::string_view name, const char* after) {
  return before + ("\"" + std::string(name) + "\"") + after;
}

}  // namespace

EProcNull::EProcNull(std::string_view name)
    : OHookError(Quoted("Cannot hook a null procedure (", name, ").")) {}

OHookingError::OHookingError(std::string_view name, std::string_view reason)
    : OHookError(Quoted("Cannot hook the procedure ", name, ".") +
                 (reason.empty() ? "" : " " + std::string(reason))) {}

ESharedArea::ESharedArea(std::string_view module_file)
    : OHookError(Quoted("Cannot hook the module ", module_file, " located into the shared-area.")) {
}
