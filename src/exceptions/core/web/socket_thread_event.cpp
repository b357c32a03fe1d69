#include "exceptions/core/web/socket_thread_event.h"

#include <cstdint>

#include "exceptions/core/util/class_tests.h"
#include "exceptions/core/web/framework_hooks.h"
#include "exceptions/support/common/readable_memory.h"

namespace {

constexpr char kSocketThreadClass[] = "TIdThread";
constexpr std::uint8_t kGenericRaiser = 0;

// The event is raised on the thread whose work failed, which is the thread that took it over.
thread_local TMethod previous_event;

void LibraryEventHandler(void*, TIdThread* thread, const std::exception* exception) {
  const TMethod previous = previous_event;
  if (!HandOverException(const_cast<std::exception*>(exception), kGenericRaiser)) return;
  if (previous.code) {
    reinterpret_cast<TIdThread::ExceptionEvent>(previous.code)(previous.data, thread, exception);
  }
}

void* LibraryEventCode() {
  return reinterpret_cast<void*>(&LibraryEventHandler);
}

}  // namespace

void TakeOverSocketThreadEvent(TThread* thread) {
  // A spliced exception routine of the socket library sees these exceptions already.
  if (IndyThreadsHooked() || !ObjectInheritsFromName(thread, kSocketThreadClass, IsReadableRange))
    return;
  auto* socket_thread = static_cast<TIdThread*>(thread);
  if (socket_thread->OnException.code == LibraryEventCode()) return;
  previous_event = socket_thread->OnException;
  socket_thread->OnException = {LibraryEventCode(), nullptr};
}
