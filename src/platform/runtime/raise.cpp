#include "platform/runtime/raise.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/runtime/exception_header.h"

namespace {

/// Where a thread's latest exceptions were thrown, so that nested catch blocks each find theirs.
class RaiseAddresses {
 public:
  void Remember(const void* object, const void* address) {
    const auto known = std::ranges::find(entries_, object, &Entry::object);
    Entry& entry = known != entries_.end() ? *known : entries_[next_++ % entries_.size()];
    entry = {object, address};
  }

  const void* Find(const void* object) const {
    const auto known = std::ranges::find(entries_, object, &Entry::object);
    return known != entries_.end() ? known->address : nullptr;
  }

  /// Also for a fault at address 0, such as a call through a null pointer.
  bool Knows(const void* object) const {
    return object && std::ranges::find(entries_, object, &Entry::object) != entries_.end();
  }

 private:
  struct Entry {
    const void* object;
    const void* address;
  };

  std::array<Entry, 16> entries_;
  unsigned next_;
};

thread_local RaiseAddresses raise_addresses;
thread_local FaultOrigin announced_fault;

enum DwarfRegister { kEbx = 3, kEbp = 5, kEsi = 6, kEdi = 7 };

struct ThrowSite {
  const void* stack_floor;
  CONTEXT& context;
};

/// The frame at the floor is the C++ library's throwing routine; the one above it said "throw".
_Unwind_Reason_Code TakeThrowerRegisters(_Unwind_Context* frame, void* argument) {
  const ThrowSite& site = *static_cast<ThrowSite*>(argument);
  if (reinterpret_cast<const void*>(_Unwind_GetCFA(frame)) <= site.stack_floor)
    return _URC_NO_REASON;

  CONTEXT& context = site.context;
  context.ContextFlags = CONTEXT_FULL;
  context.Eip = _Unwind_GetIP(frame) - kCallSize;
  context.Esp = _Unwind_GetCFA(frame);
  context.Ebx = _Unwind_GetGR(frame, kEbx);
  context.Ebp = _Unwind_GetGR(frame, kEbp);
  context.Esi = _Unwind_GetGR(frame, kEsi);
  context.Edi = _Unwind_GetGR(frame, kEdi);
  return _URC_NORMAL_STOP;
}

void Publish(const Raise& raise) {
  raise_addresses.Remember(raise.object, raise.address);
  if (RaiseProc) RaiseProc(raise);
}

void OnRaise(_Unwind_Exception* exception, RaiseKind kind, const void* stack_floor) {
  void* const object = ExceptionHeader::Before(exception + 1)->Object();
  if (const FaultOrigin fault = std::exchange(announced_fault, {}); fault.context) {
    Publish({fault.kind, object, fault.address, *fault.context, stack_floor});
    return;
  }

  CONTEXT context{};
  ThrowSite site{stack_floor, context};
  _Unwind_Backtrace(TakeThrowerRegisters, &site);
  context.Eax = reinterpret_cast<DWORD>(object);
  context.Edx = context.Eip + kCallSize;

  const bool known = kind == RaiseKind::Rethrow && raise_addresses.Knows(object);
  const void* const address =
      known ? raise_addresses.Find(object) : reinterpret_cast<const void*>(context.Eip + kCallSize);
  Publish({kind, object, address, context, stack_floor});
}

}  // namespace

void* ExceptObject() {
  ExceptionHeader* const caught = ThreadExceptions::Current().caught;
  return caught ? caught->Object() : nullptr;
}

const void* ExceptAddr() {
  return raise_addresses.Find(ExceptObject());
}

void AnnounceFault(const FaultOrigin& origin) {
  announced_fault = origin;
}

// The linker sends the C++ library's calls of the unwinder here; see CMakeLists.txt.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

_Unwind_Reason_Code __real__Unwind_RaiseException(_Unwind_Exception* exception);
_Unwind_Reason_Code __real__Unwind_Resume_or_Rethrow(_Unwind_Exception* exception);

_Unwind_Reason_Code __wrap__Unwind_RaiseException(_Unwind_Exception* exception) {
  OnRaise(exception, RaiseKind::Throw, __builtin_dwarf_cfa());
  return __real__Unwind_RaiseException(exception);
}

_Unwind_Reason_Code __wrap__Unwind_Resume_or_Rethrow(_Unwind_Exception* exception) {
  OnRaise(exception, RaiseKind::Rethrow, __builtin_dwarf_cfa());
  return __real__Unwind_Resume_or_Rethrow(exception);
}
}
// NOLINTEND(bugprone-reserved-identifier)
