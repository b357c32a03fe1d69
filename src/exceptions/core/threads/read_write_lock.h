#pragma once

#include <windows.h>

#include "platform/runtime/handles.h"

/// Many readers or one writer. A writer may take the lock again, and read under it; a reader must
/// not ask to write.
class TReadWriteLock {
 public:
  TReadWriteLock();
  TReadWriteLock(const TReadWriteLock&) = delete;
  TReadWriteLock& operator=(const TReadWriteLock&) = delete;
  ~TReadWriteLock();

  void BeginRead();
  void EndRead();
  void BeginWrite();
  void EndWrite();

 private:
  CRITICAL_SECTION writer_{};  // also held for a moment by each reader that comes in
  LONG readers_ = 0;
  UniqueHandle no_readers_;  // set when the last reader leaves
};

/// Holds the write lock for a scope.
class WriteLocked {
 public:
  explicit WriteLocked(TReadWriteLock& lock) : lock_(lock) { lock_.BeginWrite(); }
  WriteLocked(const WriteLocked&) = delete;
  WriteLocked& operator=(const WriteLocked&) = delete;
  ~WriteLocked() { lock_.EndWrite(); }

 private:
  TReadWriteLock& lock_;
};

/// Holds the read lock for a scope.
class ReadLocked {
 public:
  explicit ReadLocked(TReadWriteLock& lock) : lock_(lock) { lock_.BeginRead(); }
  ReadLocked(const ReadLocked&) = delete;
  ReadLocked& operator=(const ReadLocked&) = delete;
  ~ReadLocked() { lock_.EndRead(); }

 private:
  TReadWriteLock& lock_;
};
