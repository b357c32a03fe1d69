#include "platform/runtime/catcher.h"

#include "platform/runtime/exception_header.h"

// NOLINTNEXTLINE(bugprone-reserved-identifier): the ABI's name
extern "C" _Unwind_Reason_Code __gxx_personality_v0(int version, _Unwind_Action actions,
                                                    _Unwind_Exception_Class exception_class,
                                                    _Unwind_Exception* exception,
                                                    _Unwind_Context* frame);

namespace {

constexpr int kUnwinderVersion = 1;

struct Search {
  ExceptionHeader& header;
  const void* stack_floor;
  FunctionRef<void(const void* const*)> on_frame;
  const void* catcher = nullptr;
};

_Unwind_Reason_Code AskFrame(_Unwind_Context* frame, void* argument) {
  Search& search = *static_cast<Search*>(argument);
  const auto* const stack = reinterpret_cast<const void* const*>(_Unwind_GetCFA(frame));
  if (stack < search.stack_floor) return _URC_NO_REASON;

  search.on_frame(stack - 1);
  _Unwind_Exception& exception = search.header.unwind;
  if (!_Unwind_GetLanguageSpecificData(frame) ||
      __gxx_personality_v0(kUnwinderVersion, _UA_SEARCH_PHASE, exception.exception_class,
                           &exception, frame) != _URC_HANDLER_FOUND) {
    return _URC_NO_REASON;
  }
  // A "handler" without a landing pad is how a noexcept frame says that it would terminate.
  if (search.header.landing_pad != 0) {
    search.catcher = reinterpret_cast<const void*>(_Unwind_GetRegionStart(frame));
  }
  return _URC_NORMAL_STOP;
}

}  // namespace

const void* FindCatcher(void* thrown_object, const void* stack_floor,
                        FunctionRef<void(const void* const*)> on_frame) {
  Search search{*ExceptionHeader::Before(thrown_object), stack_floor, on_frame};
  _Unwind_Backtrace(AskFrame, &search);
  return search.catcher;
}

const std::type_info& ThrownType(void* thrown_object) {
  return *static_cast<std::type_info*>(ExceptionHeader::Before(thrown_object)->type_or_object);
}
