#include "exceptions/core/threads/thread_capture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cstring>
#include <memory>

#include "exceptions/core/threads/registry_fixture.h"
#include "platform/runtime/handles.h"

namespace {

using CapturedThreads = RegistryTest;

constexpr DWORD kMark = 0xCAFE5EED;
std::atomic<bool> stop;
std::atomic<unsigned> rounds;

/// Keeps the mark on its stack, and keeps the heap busy.
DWORD WINAPI AllocateForEver(void*) {
  volatile DWORD on_stack = kMark;
  while (!stop) {
    const auto block = std::make_unique<char[]>(64 + rounds % 512);
    block[0] = static_cast<char>(on_stack);
    ++rounds;
  }
  return on_stack == kMark ? 0 : 1;
}

bool HoldsMark(const ThreadCapture& capture) {
  for (size_t at = 0; at + sizeof kMark <= capture.stack.size(); at += sizeof kMark) {
    if (std::memcmp(capture.stack.data() + at, &kMark, sizeof kMark) == 0) return true;
  }
  return false;
}

struct Captured {
  std::vector<ThreadCapture> captures;
  DWORD plain_id = 0;
  DWORD other_id = 0;
};

DWORD WINAPI CaptureManyTimes(void* result) {
  Captured& captured = *static_cast<Captured*>(result);
  for (int round = 0; round < 200; ++round) {
    const auto snapshot = ThreadRegistry()->Snapshot();
    captured.captures = CaptureThreads(
        *ThreadRegistry(), *snapshot,
        [&](const ThreadRecord& record) { return record.thread_id != captured.other_id; });
  }
  return 0;
}

TEST_F(CapturedThreads, TheyAreTakenWhileBusyAndAllGoOn) {
  stop = false;
  Captured captured;
  const UniqueHandle plain(
      HookedCreateThread(nullptr, 0, AllocateForEver, nullptr, 0, &captured.plain_id));
  const UniqueHandle other(
      HookedCreateThread(nullptr, 0, AllocateForEver, nullptr, 0, &captured.other_id));
  ASSERT_TRUE(plain && other);
  ASSERT_TRUE(WaitUntil([] { return rounds > 1000; }));

  // The capturing thread is not registered; it takes the main thread too.
  const UniqueHandle capturer(CreateThread(nullptr, 0, CaptureManyTimes, &captured, 0, nullptr));
  ASSERT_EQ(WaitForSingleObject(capturer.get(), 60'000), WAIT_OBJECT_0) << "capture hangs";

  ASSERT_EQ(captured.captures.size(), 2U);  // the main thread and the plain one, not the other
  const ThreadCapture* plain_capture = nullptr;
  for (const ThreadCapture& capture : captured.captures) {
    EXPECT_TRUE(capture.suspended);
    EXPECT_NE(capture.context.ContextFlags, 0U);
    EXPECT_EQ(capture.stack_start, reinterpret_cast<const void*>(capture.context.Esp));
    EXPECT_FALSE(capture.stack.empty());
    EXPECT_LE(capture.stack.size(), kStackCopyLimit);
    if (capture.thread_id == captured.plain_id) plain_capture = &capture;
  }
  ASSERT_NE(plain_capture, nullptr);
  EXPECT_TRUE(HoldsMark(*plain_capture));

  // Every thread that was suspended runs again.
  const unsigned seen = rounds;
  EXPECT_TRUE(WaitUntil([&] { return rounds > seen + 1000; }));
  for (HANDLE thread : {plain.get(), other.get()}) {
    EXPECT_EQ(SuspendThread(thread), 0U);
    ResumeThread(thread);
  }
  stop = true;
  WaitForSingleObject(plain.get(), INFINITE);
  WaitForSingleObject(other.get(), INFINITE);
}

}  // namespace
