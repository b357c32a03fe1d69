#include "exceptions/core/threads/threads_list.h"

#include <utility>

#include "exceptions/core/util/system_tests.h"

TOstrelThreadsList::TOstrelThreadsList() : lock_(std::make_unique<TReadWriteLock>()) {}

std::unique_ptr<TOstrelThreadsList> TOstrelThreadsList::Snapshot() {
  std::unique_ptr<TOstrelThreadsList> snapshot(new TOstrelThreadsList(SnapshotTag{}));
  const ReadLocked reading(*lock_);
  snapshot->records_.reserve(records_.size());
  for (const ThreadRecord& record : records_) snapshot->records_.push_back(record.Copy());
  return snapshot;
}

template <typename Matches>
int TOstrelThreadsList::FindLast(Matches matches) const {
  for (int index = Count() - 1; index >= 0; --index) {
    if (matches(records_[index])) return index;
  }
  return -1;
}

int TOstrelThreadsList::FindById(DWORD thread_id) const {
  return FindLast([&](const ThreadRecord& record) { return record.thread_id == thread_id; });
}

int TOstrelThreadsList::FindByHandle(HANDLE handle) const {
  return FindLast([&](const ThreadRecord& record) {
    return record.creator_handle == handle || record.handle.get() == handle;
  });
}

int TOstrelThreadsList::FindByObject(const void* thread_object) const {
  return FindLast(
      [&](const ThreadRecord& record) { return record.thread_object == thread_object; });
}

void TOstrelThreadsList::Add(ThreadRecord record) {
  const WriteLocked writing(*lock_);
  records_.push_back(std::move(record));
}

void TOstrelThreadsList::Delete(int index) {
  records_.erase(records_.begin() + index);
}

void TOstrelThreadsList::RemoveCurrentThread() {
  const WriteLocked writing(*lock_);
  if (const int index = FindById(GetCurrentThreadId()); index >= 0) Delete(index);
}

void TOstrelThreadsList::PurgeDead() {
  const WriteLocked writing(*lock_);
  for (int index = Count() - 1; index >= 0; --index) {
    if (!IsThreadRunning(records_[index].handle.get())) Delete(index);
  }
}
