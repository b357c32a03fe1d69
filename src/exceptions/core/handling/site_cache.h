#pragma once

// Remembers whether the exceptions of a raise site will be caught, so that a loop that raises and
// catches is spared the search of its frames each time. An answer holds for the same type, raise
// address and stack position only while every return address that it was read from is still in
// its place: a different caller of the same site is told apart by them.

#include <array>
#include <optional>
#include <span>
#include <typeinfo>

#include "exceptions/core/handling/dispatch_hook.h"
#include "platform/runtime/critical_section.h"

struct SiteKey {
  const std::type_info* type;
  const void* address;
  const void* stack_pointer;

  bool operator==(const SiteKey&) const = default;
};

struct SiteAnswer {
  bool handled;
  FrameKind frame_kind;
};

/// A return address and the stack slot that it was found in.
struct SiteFrame {
  const void* const* slot;
  const void* return_address;
};

class ExceptionSiteCache {
 public:
  static constexpr int kCapacity = 10;
  static constexpr int kMostFrames = 32;  // raises with a longer way to their catcher are not kept

  /// Only for the calling thread's own raises: the slots are read.
  std::optional<SiteAnswer> Find(const SiteKey& key);
  /// When full, the oldest entry makes room.
  void Store(const SiteKey& key, std::span<const SiteFrame> frames, SiteAnswer answer);
  int Count();
  void Clear();

 private:
  struct Entry {
    SiteKey key;
    int frame_count;
    std::array<SiteFrame, kMostFrames> frames;
    SiteAnswer answer;
  };

  TCriticalSection lock_;
  std::array<Entry, kCapacity> entries_{};
  int count_ = 0;
};
