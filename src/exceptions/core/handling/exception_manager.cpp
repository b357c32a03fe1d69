#include "exceptions/core/handling/exception_manager.h"

#include <mutex>

#include "exceptions/core/handling/dispatch.h"
#include "exceptions/core/handling/excluded_threads.h"
#include "exceptions/core/handling/library_state.h"
#include "exceptions/core/handling/raise_interception.h"
#include "exceptions/core/util/class_tests.h"
#include "exceptions/core/util/last_raise.h"
#include "exceptions/core/util/thread_state.h"
#include "exceptions/support/common/readable_memory.h"
#include "platform/runtime/catcher.h"
#include "platform/runtime/module.h"

namespace {

bool Readable(const void* address, size_t size) {
  return IsReadableRange(address, size);
}

bool HandOn(void* object, const void* address, unsigned char raiser_type, bool& result) {
  auto* const main =
      FindExport<decltype(ExceptionManager)>(GetModuleHandleA(nullptr), "ExceptionManager");
  if (!main || main == ExceptionManager) return false;
  result = main(object, address, raiser_type, OwnModule());
  return true;
}

}  // namespace

extern "C" bool ZR_REGISTER_CALL ExceptionManager(void* object, const void* address,
                                                  unsigned char raiser_type, HMODULE module) {
  LibraryState& library = Library();
  if (!library.active) return true;
  try {
    const std::scoped_lock dispatching(library.dispatch);
    bool result = true;
    if (library.secondary_module && HandOn(object, address, raiser_type, result)) return result;
    if (!IsThreadIncluded(GetCurrentThreadId())) return true;

    const LastRaise current = CurrentRaise();
    if (!IsReportableObject(object, Readable) && !IsReportableObject(current.object, Readable)) {
      return true;
    }
    const std::type_info* type = nullptr;
    // The flag of the latest raise belongs to that raise's object alone.
    bool program_raised = current.object == object && current.program_raised;
    if (IsValidObject(object, Readable)) {
      type = ClassOfObject(object, Readable);
    } else {
      object = current.object;
      address = LastKnownRaise().address;
      type = &ThrownType(object);
      program_raised = current.program_raised;
    }
    // An exception of another module, or one that is being caught, left no walk here.
    LibraryThreadState& state = CurrentThreadState();
    if (!state.walk_stack_pointer) state.walk_stack_pointer = __builtin_frame_address(0);
    return DispatchException({object, type, address, program_raised, nullptr, nullptr, nullptr,
                              static_cast<RaiserType>(raiser_type), module, FrameKind::Ordinary});
  } catch (...) {
    return true;
  }
}

bool ManageThrownValue(void* object, const std::type_info& type, const void* address) {
  LibraryState& library = Library();
  if (!library.active) return true;
  constexpr auto kGeneric = static_cast<unsigned char>(RaiserType::Generic);
  if (library.secondary_module) return ExceptionManager(object, address, kGeneric, OwnModule());
  try {
    const std::scoped_lock dispatching(library.dispatch);
    if (!IsThreadIncluded(GetCurrentThreadId()) || !IsReportableType(&type)) return true;
    LibraryThreadState& state = CurrentThreadState();
    if (!state.walk_stack_pointer) state.walk_stack_pointer = __builtin_frame_address(0);
    const bool fault = InheritsFromNameUnchecked(&type, "EExternal");
    return DispatchException({object, &type, address, !fault, nullptr, nullptr, nullptr,
                              RaiserType::Generic, OwnModule(), FrameKind::Ordinary});
  } catch (...) {
    return true;
  }
}
