#pragma once

#include <gtest/gtest.h>

#include "exceptions/core/threads/thread_hooks.h"

/// A running registry for each test.
class RegistryTest : public testing::Test {
 protected:
  void SetUp() override { StartThreadRegistry(); }
  void TearDown() override { StopThreadRegistry(); }

  static TOstrelThreadsList& Registry() { return *ThreadRegistry(); }

  /// A copy of the registry's record of a thread; an empty record when there is none.
  static ThreadRecord RecordOf(DWORD thread_id) {
    const auto snapshot = Registry().Snapshot();
    const int index = snapshot->FindById(thread_id);
    return index >= 0 ? std::move(snapshot->Items(index)) : ThreadRecord{};
  }
};

/// Waits for a condition, failing after a deadline.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD milliseconds = 20'000) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > milliseconds) return false;
    Sleep(1);
  }
  return true;
}
