#include "exceptions/core/handling/site_cache.h"

#include <algorithm>
#include <mutex>

#include "exceptions/core/util/system_tests.h"

namespace {

/// Whether each slot, all on the calling thread's live stack, still holds its return address.
bool FramesInPlace(std::span<const SiteFrame> frames) {
  const void* const limit = CurrentStackLimit();
  const void* const top = CurrentStackTop();
  return std::ranges::all_of(frames, [&](const SiteFrame& frame) {
    const void* const slot = frame.slot;
    return slot >= limit && slot < top && *frame.slot == frame.return_address;
  });
}

}  // namespace

std::optional<SiteAnswer> ExceptionSiteCache::Find(const SiteKey& key) {
  const std::scoped_lock locked(lock_);
  for (int index = 0; index < count_; ++index) {
    const Entry& entry = entries_[index];
    if (entry.key == key && FramesInPlace(std::span(entry.frames).first(entry.frame_count))) {
      return entry.answer;
    }
  }
  return std::nullopt;
}

void ExceptionSiteCache::Store(const SiteKey& key, std::span<const SiteFrame> frames,
                               SiteAnswer answer) {
  if (frames.size() > kMostFrames) return;
  const std::scoped_lock locked(lock_);
  if (count_ == kCapacity) {
    std::shift_left(entries_.begin(), entries_.end(), 1);
    --count_;
  }
  Entry& entry = entries_[count_++];
  entry.key = key;
  entry.frame_count = static_cast<int>(frames.size());
  std::ranges::copy(frames, entry.frames.begin());
  entry.answer = answer;
}

int ExceptionSiteCache::Count() {
  const std::scoped_lock locked(lock_);
  return count_;
}

void ExceptionSiteCache::Clear() {
  const std::scoped_lock locked(lock_);
  count_ = 0;
}
