#include "exceptions/core/threads/read_write_lock.h"

#include "platform/runtime/system_error.h"

TReadWriteLock::TReadWriteLock() : no_readers_(CreateEventA(nullptr, TRUE, TRUE, nullptr)) {
  if (!no_readers_) throw EOSError("Lock creation error");
  InitializeCriticalSection(&writer_);
}

TReadWriteLock::~TReadWriteLock() {
  DeleteCriticalSection(&writer_);
}

void TReadWriteLock::BeginRead() {
  EnterCriticalSection(&writer_);
  InterlockedIncrement(&readers_);
  LeaveCriticalSection(&writer_);
}

void TReadWriteLock::EndRead() {
  if (InterlockedDecrement(&readers_) == 0) SetEvent(no_readers_.get());
}

void TReadWriteLock::BeginWrite() {
  EnterCriticalSection(&writer_);
  // No reader can come in now; wait for those inside. The event is reset before the count is
  // read, so that a reader who leaves in between still wakes us.
  for (;;) {
    ResetEvent(no_readers_.get());
    if (InterlockedCompareExchange(&readers_, 0, 0) == 0) break;
    WaitForSingleObject(no_readers_.get(), INFINITE);
  }
}

void TReadWriteLock::EndWrite() {
  LeaveCriticalSection(&writer_);
}
