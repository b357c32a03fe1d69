#include "exceptions/core/util/last_raise.h"

#include <exception>

#include "platform/runtime/exception_header.h"

namespace {

LastRaise current;
LastRaise last_known;
thread_local const void* in_flight;  // from RememberRaise until the exception is caught

LastRaise WithLiveObject(LastRaise raise) {
  if (!IsLiveException(raise.object)) raise.object = nullptr;
  return raise;
}

}  // namespace

void RememberRaise(void* object, const void* address, bool program_raised) {
  current = {object, address, program_raised};
  in_flight = object;
  if (object) last_known.object = object;
  if (address) last_known.address = address;
  last_known.program_raised = program_raised;
}

LastRaise CurrentRaise() {
  return WithLiveObject(current);
}

LastRaise LastKnownRaise() {
  return WithLiveObject(last_known);
}

bool IsLiveException(const void* object) {
  if (!object) return false;
  for (ExceptionHeader* caught = ThreadExceptions::Current().caught; caught;
       caught = caught->next_caught) {
    if (caught->Object() == object) return true;
  }
  // Thrown but not caught yet: the unwinder is still searching or cleaning up.
  return object == in_flight && std::uncaught_exceptions() > 0;
}
