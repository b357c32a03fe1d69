#include "exceptions/support/common/unit_steps.h"

#include <cstdint>
#include <exception>

#include "exceptions/support/common/critical_error.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/fault_frame.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kNotAnException[] = "General internal error.";

/// In a catch block: the failure's message, for a thrown value of any type.
std::string FailureMessage() {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return kNotAnException;
  }
}

}  // namespace

[[gnu::noipa]] void SafeRunUnitStep(UnitStep step, const char* name) {
  try {
    TranslateFaults(*step);
  } catch (...) {
    if (SafeRunHook) {
      const auto address = reinterpret_cast<std::uintptr_t>(step);
      SafeRunHook(Format("%s (Address: %s)", name, IntToHex(address, 8).c_str()));
      throw EAbort();
    }
    throw Exception(CriticalErrorText(name, FailureMessage()));
  }
}
