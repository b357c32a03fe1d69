#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "exceptions/core/threads/read_write_lock.h"
#include "exceptions/core/threads/thread_record.h"

/// The threads of the program: the live registry, guarded by its lock, or a snapshot of it that
/// one handling owns, records and stacks included.
///
/// On the live registry, the Find and Items operations need the caller to hold the lock;
/// the others take it themselves.
class TOstrelThreadsList {
 public:
  /// An empty live registry.
  TOstrelThreadsList();
  TOstrelThreadsList(const TOstrelThreadsList&) = delete;
  TOstrelThreadsList& operator=(const TOstrelThreadsList&) = delete;

  /// A copy of the live registry taken under its read lock.
  std::unique_ptr<TOstrelThreadsList> Snapshot();

  bool IsSnapshot() const { return !lock_; }
  int Count() const { return static_cast<int>(records_.size()); }
  ThreadRecord& Items(int index) { return records_[index]; }
  const ThreadRecord& Items(int index) const { return records_[index]; }

  /// The index of the newest matching record, or -1.
  int FindById(DWORD thread_id) const;
  int FindByHandle(HANDLE handle) const;
  int FindByObject(const void* thread_object) const;

  void Add(ThreadRecord record);
  void Delete(int index);
  void RemoveCurrentThread();
  /// Drops the records of threads that have ended.
  void PurgeDead();

  void BeginRead() { lock_->BeginRead(); }
  void EndRead() { lock_->EndRead(); }
  void BeginWrite() { lock_->BeginWrite(); }
  void EndWrite() { lock_->EndWrite(); }
  TReadWriteLock& Lock() { return *lock_; }

 private:
  struct SnapshotTag {};
  explicit TOstrelThreadsList(SnapshotTag) {}

  template <typename Matches>
  int FindLast(Matches matches) const;

  std::vector<ThreadRecord> records_;
  std::unique_ptr<TReadWriteLock> lock_;
};
