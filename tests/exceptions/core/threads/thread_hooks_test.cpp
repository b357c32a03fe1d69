#include "exceptions/core/threads/thread_hooks.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "exceptions/core/threads/registry_fixture.h"
#include "exceptions/core/util/system_tests.h"
#include "platform/runtime/handles.h"

namespace {

using HookedThreads = RegistryTest;

std::atomic<int> runs;
HANDLE go_on = nullptr;

DWORD WINAPI CountAndWait(void*) {
  ++runs;
  WaitForSingleObject(go_on, INFINITE);
  return 7;
}

/// How much stack the calling thread may use.
DWORD WINAPI ReportStackSize(void*) {
  MEMORY_BASIC_INFORMATION region{};
  VirtualQuery(&region, &region, sizeof region);
  return static_cast<const char*>(CurrentStackTop()) -
         static_cast<const char*>(region.AllocationBase);
}

class EventFixture {
 public:
  EventFixture() { go_on = CreateEventA(nullptr, TRUE, FALSE, nullptr); }
  ~EventFixture() {
    CloseHandle(go_on);
    go_on = nullptr;
  }
};

TEST_F(HookedThreads, APlainThreadIsRegisteredWithAHandleOfItsOwn) {
  const EventFixture event;
  runs = 0;
  HANDLE thread = HookedCreateThread(nullptr, 0, CountAndWait, nullptr, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  ASSERT_TRUE(WaitUntil([] { return runs == 1; }));

  DWORD id = 0;
  {
    const auto snapshot = Registry().Snapshot();
    const int index = snapshot->FindByHandle(thread);
    ASSERT_GE(index, 0);
    const ThreadRecord& record = snapshot->Items(index);
    id = record.thread_id;
    EXPECT_NE(id, 0U);
    EXPECT_EQ(record.routine, CountAndWait);
    EXPECT_FALSE(record.IsClassThread());
    EXPECT_EQ(record.resumer_id, GetCurrentThreadId());
    EXPECT_EQ(record.priority, ThreadRecord::kPriorityUnknown);
    EXPECT_NE(record.stack_top, nullptr);
  }

  CloseHandle(thread);  // the creator's copy; the registry keeps its own
  {
    const ThreadRecord record = RecordOf(id);
    ASSERT_EQ(record.thread_id, id);
    EXPECT_TRUE(IsThreadRunning(record.handle.get()));
  }
  SetEvent(go_on);
  // The wrapper ends the record with the thread's work.
  EXPECT_TRUE(WaitUntil([&] { return RecordOf(id).thread_id == 0; }));
}

[[gnu::noinline]] DWORD ResumeWithMark(HANDLE thread, DWORD mark) {
  volatile DWORD on_stack = mark;
  const DWORD result = HookedResumeThread(thread);
  return result + on_stack - mark;
}

TEST_F(HookedThreads, ASuspendedThreadWaitsAndKnowsItsResumer) {
  const EventFixture event;
  runs = 0;
  DWORD id = 0;
  const UniqueHandle thread(
      HookedCreateThread(nullptr, 0, CountAndWait, nullptr, CREATE_SUSPENDED, &id));
  ASSERT_TRUE(thread);
  Sleep(50);  // a thread that was not suspended would have run by now
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(RecordOf(id).resumer_id, 0U);

  constexpr DWORD kMark = 0x5EED1234;
  EXPECT_EQ(ResumeWithMark(thread.get(), kMark), 1U);
  ASSERT_TRUE(WaitUntil([] { return runs == 1; }));

  // A snapshot owns its copy of the resumer's stack: it outlives the live record.
  const auto snapshot = Registry().Snapshot();
  const ThreadRecord& record = snapshot->Items(snapshot->FindById(id));
  EXPECT_EQ(record.resumer_id, GetCurrentThreadId());
  SetEvent(go_on);
  WaitForSingleObject(thread.get(), INFINITE);
  ASSERT_TRUE(WaitUntil([&] { return RecordOf(id).thread_id == 0; }));

  const std::vector<std::byte>& stack = record.resumer_stack;
  ASSERT_FALSE(stack.empty());
  EXPECT_LE(stack.size(), kStackCopyLimit);
  bool found = false;
  for (size_t at = 0; at + sizeof kMark <= stack.size() && !found; at += sizeof kMark) {
    found = std::memcmp(stack.data() + at, &kMark, sizeof kMark) == 0;
  }
  EXPECT_TRUE(found);
}

TEST_F(HookedThreads, CreationFlagsArePassedOnAndFailuresLeaveNoRecord) {
  constexpr SIZE_T kReservation = 8 << 20;
  DWORD id = 0;
  const UniqueHandle thread(HookedCreateThread(nullptr, kReservation, ReportStackSize, nullptr,
                                               STACK_SIZE_PARAM_IS_A_RESERVATION, &id));
  ASSERT_TRUE(thread);
  WaitForSingleObject(thread.get(), INFINITE);
  DWORD stack_size = 0;
  GetExitCodeThread(thread.get(), &stack_size);
  EXPECT_GE(stack_size, kReservation);

  const int before = Registry().Snapshot()->Count();
  SetLastError(0);
  const HANDLE failed = HookedCreateThread(nullptr, 0x7FFF0000, ReportStackSize, nullptr,
                                           STACK_SIZE_PARAM_IS_A_RESERVATION, &id);
  EXPECT_EQ(failed, nullptr);
  EXPECT_NE(GetLastError(), 0U);
  EXPECT_EQ(Registry().Snapshot()->Count(), before);
}

TEST_F(HookedThreads, RecordsOfThreadsThatVanishedArePurged) {
  const EventFixture event;
  runs = 0;
  std::vector<UniqueHandle> threads;
  for (int count = 0; count < 3; ++count) {
    threads.emplace_back(HookedCreateThread(nullptr, 0, CountAndWait, nullptr, 0, nullptr));
  }
  // Only a thread that is waiting holds no lock (loader, heap, registry) that would die with it.
  ASSERT_TRUE(WaitUntil([] { return runs == 3; }));
  const int with_them = Registry().Snapshot()->Count();
  for (const UniqueHandle& thread : threads) {
    TerminateThread(thread.get(), 1);  // no wrapper end, no ExitThread
    WaitForSingleObject(thread.get(), INFINITE);
  }
  EXPECT_EQ(Registry().Snapshot()->Count(), with_them);

  // The next creation purges them; the new thread waits, so that its own record stays.
  const UniqueHandle next(HookedCreateThread(nullptr, 0, CountAndWait, nullptr, 0, nullptr));
  EXPECT_EQ(Registry().Snapshot()->Count(), with_them - 2);
  SetEvent(go_on);
  WaitForSingleObject(next.get(), INFINITE);
}

unsigned __stdcall CountAndWaitCrt(void* parameter) {
  return CountAndWait(parameter);
}

std::atomic<DWORD> crt_plain_id = 0;

void __cdecl CountAndWaitCrtPlain(void* parameter) {
  crt_plain_id = GetCurrentThreadId();
  CountAndWait(parameter);
}

TEST_F(HookedThreads, TheRunTimesThreadStartsAreRegisteredWithTheirStarter) {
  const EventFixture event;
  runs = 0;
  unsigned id = 0;
  const UniqueHandle thread(reinterpret_cast<HANDLE>(
      HookedBeginThreadEx(nullptr, 0, CountAndWaitCrt, nullptr, CREATE_SUSPENDED, &id)));
  ASSERT_TRUE(thread);
  EXPECT_EQ(RecordOf(id).thread_id, id);  // known while it waits to be resumed
  EXPECT_EQ(runs, 0);
  HookedResumeThread(thread.get());
  ASSERT_TRUE(WaitUntil([] { return runs == 1; }));
  EXPECT_EQ(RecordOf(id).resumer_id, GetCurrentThreadId());

  // _beginthread's thread runs at once and registers itself before its work.
  crt_plain_id = 0;
  ASSERT_NE(HookedBeginThread(CountAndWaitCrtPlain, 0, nullptr), static_cast<uintptr_t>(-1));
  ASSERT_TRUE(WaitUntil([] { return runs == 2; }));
  const ThreadRecord plain = RecordOf(crt_plain_id);
  EXPECT_EQ(plain.thread_id, crt_plain_id.load());
  EXPECT_EQ(plain.resumer_id, GetCurrentThreadId());
  EXPECT_FALSE(plain.resumer_stack.empty());
  EXPECT_TRUE(IsThreadRunning(plain.handle.get()));

  SetEvent(go_on);
  WaitForSingleObject(thread.get(), INFINITE);
  // Both wrappers end their records with the work.
  EXPECT_TRUE(WaitUntil([&] { return RecordOf(id).thread_id == 0; }));
  EXPECT_TRUE(WaitUntil([] { return RecordOf(crt_plain_id).thread_id == 0; }));
}

class TWorker : public TThread {
 public:
  std::atomic<const void*> stack_seen = nullptr;

 protected:
  void Execute() override { stack_seen = CurrentStackTop(); }
};

class TOwnWorker : public TLibraryThread {
 protected:
  void Execute() override {}
};

TEST_F(HookedThreads, ClassThreadsAreKnownByTheirObjectButTheLibrarysOwnAreNot) {
  TWorker worker;
  DWORD id = 0;
  const UniqueHandle thread(
      HookedCreateThread(nullptr, 0, TThread::ThreadProc, &worker, CREATE_SUSPENDED, &id));
  ASSERT_TRUE(thread);
  {
    const ThreadRecord record = RecordOf(id);
    EXPECT_EQ(record.thread_object, &worker);
    // Kept with the record: a copy names the class even once a self-freeing object is gone.
    EXPECT_EQ(record.thread_class, &typeid(TWorker));
    EXPECT_EQ(record.parameter, &worker);
    EXPECT_EQ(Registry().Snapshot()->FindByObject(&worker), Registry().Snapshot()->FindById(id));
  }
  HookedResumeThread(thread.get());
  WaitForSingleObject(thread.get(), INFINITE);
  EXPECT_NE(worker.stack_seen.load(), nullptr);

  TOwnWorker own;
  const int before = Registry().Snapshot()->Count();
  const UniqueHandle own_thread(
      HookedCreateThread(nullptr, 0, TThread::ThreadProc, &own, CREATE_SUSPENDED, &id));
  EXPECT_EQ(Registry().Snapshot()->Count(), before);
  EXPECT_EQ(RecordOf(id).thread_id, 0U);
  HookedResumeThread(own_thread.get());
  WaitForSingleObject(own_thread.get(), INFINITE);
}

TEST(StoppedRegistry, HooksPassStraightToTheSystem) {
  ASSERT_EQ(ThreadRegistry(), nullptr);
  runs = 0;
  go_on = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  const UniqueHandle thread(HookedCreateThread(nullptr, 0, CountAndWait, nullptr, 0, nullptr));
  ASSERT_TRUE(thread);
  WaitForSingleObject(thread.get(), INFINITE);
  EXPECT_EQ(runs, 1);
  CloseHandle(go_on);
  go_on = nullptr;
}

}  // namespace
