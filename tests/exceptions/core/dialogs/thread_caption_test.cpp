#include "exceptions/core/dialogs/thread_caption.h"

#include <gtest/gtest.h>

#include "exceptions/core/threads/registry_fixture.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/thread.h"

namespace {

class TFormerWorker : public TThread {
 protected:
  void Execute() override {}
};

// What the memory of a freed worker may hold by now: another object.
class TNewcomer : public TThread {
 protected:
  void Execute() override {}
};

DWORD WINAPI WaitForEvent(void* event) {
  WaitForSingleObject(event, INFINITE);
  return 0;
}

/// A plain thread that waits until the test ends, at a priority of its own.
class WaitingThread {
 public:
  WaitingThread() {
    thread_.reset(CreateThread(nullptr, 0, WaitForEvent, event_.get(), 0, &id_));
    SetThreadPriority(thread_.get(), THREAD_PRIORITY_BELOW_NORMAL);
  }
  ~WaitingThread() {
    SetEvent(event_.get());
    WaitForSingleObject(thread_.get(), INFINITE);
  }
  DWORD id() const { return id_; }
  HANDLE handle() const { return thread_.get(); }

 private:
  UniqueHandle event_{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  UniqueHandle thread_;
  DWORD id_ = 0;
};

using ThreadCaptions = RegistryTest;

TEST_F(ThreadCaptions, TheClassIsTheOneNotedAndAnUnknownPriorityIsAskedForAndKept) {
  WaitingThread thread;
  TNewcomer newcomer;
  ThreadRecord record;
  record.thread_id = thread.id();
  record.handle = DuplicateThreadHandle(thread.handle());
  record.thread_object = &newcomer;
  record.thread_class = &typeid(TFormerWorker);
  Registry().Add(std::move(record));

  const ModuleSettings settings;
  EXPECT_EQ(
      ThreadCaption(settings, false, true, thread.id(), false),
      "Running Thread: ID=" + std::to_string(thread.id()) + "; Priority=-1; Class=TFormerWorker");
  EXPECT_EQ(RecordOf(thread.id()).priority, THREAD_PRIORITY_BELOW_NORMAL);
}

TEST_F(ThreadCaptions, AThreadWithoutRecordHasNoPriorityAndNoClass) {
  const ModuleSettings settings;
  const DWORD unknown = 0x7FFFFFF0;
  const std::string id = std::to_string(unknown);
  EXPECT_EQ(ThreadCaption(settings, true, false, unknown, false),
            "Exception Thread: ID=" + id + "; Priority=??");
  EXPECT_EQ(ThreadCaption(settings, false, false, unknown, true),
            " Calling Thread: ID=" + id + "; Priority=??; Class=");
}

}  // namespace
