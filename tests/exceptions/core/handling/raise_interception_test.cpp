#include "exceptions/core/handling/raise_interception.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "exceptions/core/handling/dispatch_hook.h"
#include "exceptions/core/handling/excluded_threads.h"
#include "exceptions/core/handling/raise_stack.h"
#include "fixtures/failures/failures.h"
#include "platform/runtime/boundary.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/fault_frame.h"
#include "platform/runtime/faults.h"
#include "platform/runtime/handles.h"
#include "platform/runtime/hooks.h"
#include "platform/runtime/object.h"
#include "platform/runtime/thread.h"
#include "platform/runtime/units.h"

namespace {

struct Dispatched {
  std::string type;
  FrameKind frame_kind;
  DWORD thread_id;
  bool program_raised;
  bool with_context;
  bool stack_kept;  // the raise-time copy belongs to this raise
};

std::vector<Dispatched> dispatched;

bool RecordDispatch(const ExceptionDispatch& exception) {
  const RaiseStackCopy stack = TakeRaiseStack();
  dispatched.push_back({DemangleTypeName(exception.type->name()), exception.frame_kind,
                        GetCurrentThreadId(), exception.program_raised,
                        exception.context != nullptr,
                        stack.thread_id == GetCurrentThreadId() &&
                            stack.address == exception.address && !stack.bytes.empty()});
  return false;
}

class Interception : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Unit none;
    StartUnits({&none, 0});  // the run-time's handling of exceptions that nothing catches
  }
  void SetUp() override {
    dispatched.clear();
    DispatchExceptionProc = RecordDispatch;
    InstallRaiseInterception(false);
  }
  void TearDown() override {
    RemoveRaiseInterception();
    DispatchExceptionProc = nullptr;
  }
};

[[gnu::noipa]] void ThrowOutOfRange() {
  throw std::out_of_range("out of range");
}

const struct Case {
  const char* name;
  void (*body)();
  const char* type;  // of the one dispatched exception; null: nothing is dispatched
  bool program_raised;
  bool escapes;  // the body lets an exception out
} kCases[] = {
    {"caught",
     [] {
       try {
         throw Exception("x");
       } catch (const Exception&) {
       }
     },
     nullptr, true, false},
    {"guarded", [] { RunGuarded([] { throw Exception("x"); }, [] {}); }, nullptr, true, false},
    {"uncaught", [] { throw Exception("x"); }, "Exception", true, true},
    {"filtered out",
     [] {
       try {
         ThrowOutOfRange();
       } catch (int) {
       }
     },
     "std::out_of_range", true, true},
    {"plain value", [] { throw 42; }, "int", true, true},
    {"abort", [] { throw EAbort(); }, nullptr, true, true},
    {"fault caught",
     [] {
       try {
         WriteThroughNull();
       } catch (const EAccessViolation&) {
       }
     },
     nullptr, false, false},
    {"fault", WriteThroughNull, "EAccessViolation", false, true},
    {"fault in a system DLL", FaultInSystemDll, "EAccessViolation", false, true},
    {"safecall", [] { SafeCall([] { throw Exception("x"); }); }, "Exception", true, false},
};

FrameKind KindIn(const Case& example, FrameKind outside_safecall) {
  return std::string(example.name) == "safecall" ? FrameKind::SafeCall : outside_safecall;
}

void ExpectDispatch(const Case& example, DWORD thread_id, FrameKind frame_kind) {
  SCOPED_TRACE(example.name);
  if (!example.type) {
    EXPECT_TRUE(dispatched.empty());
    return;
  }
  ASSERT_EQ(dispatched.size(), 1U);
  const Dispatched& seen = dispatched.front();
  EXPECT_EQ(seen.type, example.type);
  EXPECT_EQ(seen.thread_id, thread_id);
  EXPECT_EQ(seen.frame_kind, KindIn(example, frame_kind));
  EXPECT_EQ(seen.program_raised, example.program_raised);
  EXPECT_TRUE(seen.with_context);
  EXPECT_TRUE(seen.stack_kept);
}

TEST_F(Interception, InTheMainThread) {
  for (const Case& example : kCases) {
    dispatched.clear();
    RunOutermost(example.body);
    ExpectDispatch(example, GetCurrentThreadId(), FrameKind::Ordinary);
  }
}

TEST_F(Interception, InATThread) {
  class TRunner : public TThread {
   public:
    explicit TRunner(void (*body)()) : body_(body) {}

   protected:
    void Execute() override { body_(); }

   private:
    void (*body_)();
  };

  for (const Case& example : kCases) {
    dispatched.clear();
    TRunner thread(example.body);
    thread.Resume();
    thread.WaitFor();
    ExpectDispatch(example, thread.ThreadId(), FrameKind::ThreadLastChance);
  }
}

DWORD WINAPI RunWithoutBoundary(void* body) {
  TranslateFaults(reinterpret_cast<void (*)()>(body));
  return 0;
}

TEST_F(Interception, InAPlainThread) {
  for (const Case& example : kCases) {
    dispatched.clear();
    DWORD id = 0;
    const UniqueHandle thread(CreateThread(nullptr, 0, RunWithoutBoundary,
                                           reinterpret_cast<void*>(example.body), 0, &id));
    ASSERT_TRUE(thread);
    WaitForSingleObject(thread.get(), INFINITE);
    ExpectDispatch(example, id, FrameKind::Ordinary);
    DWORD exit_code = 0;
    GetExitCodeThread(thread.get(), &exit_code);
    EXPECT_EQ(exit_code, example.escapes ? 1U : 0U) << example.name;
  }
}

// Two callers of one raise site, alike but for what they catch: the raise has the same type,
// address and stack position in both.
[[gnu::noipa]] void CatchingCaller() {
  try {
    ThrowOutOfRange();
  } catch (const std::out_of_range&) {
  }
}

[[gnu::noipa]] void PassingCaller() {
  try {
    ThrowOutOfRange();
  } catch (const std::bad_alloc&) {
  }
}

TEST_F(Interception, TheSiteCacheTellsCallersOfOneSiteApart) {
  void (*const callers[])() = {CatchingCaller, PassingCaller};
  for (int round = 0; round < 8; ++round) {
    SafeCall([&] { callers[round % 2](); });
  }
  EXPECT_EQ(dispatched.size(), 4U);
  for (const Dispatched& seen : dispatched) EXPECT_EQ(seen.frame_kind, FrameKind::SafeCall);

  SiteCache().Clear();
  for (int round = 0; round < 11; ++round) CatchingCaller();
  EXPECT_EQ(SiteCache().Count(), 1);  // one search; the others found its answer
}

TEST_F(Interception, ExcludedThreadsAreLeftAlone) {
  ExcludeThread(GetCurrentThreadId());
  RunOutermost([] { throw Exception("x"); });
  IncludeThread(GetCurrentThreadId());
  EXPECT_TRUE(dispatched.empty());
  RunOutermost([] { throw Exception("x"); });
  EXPECT_EQ(dispatched.size(), 1U);
}

TEST_F(Interception, RaisesOfTheDispatchItselfPassUntouched) {
  DispatchExceptionProc = [](const ExceptionDispatch& exception) {
    try {
      throw std::runtime_error("inside");
    } catch (const std::runtime_error&) {
    }
    return RecordDispatch(exception);
  };
  SetLastError(4321);
  RunOutermost([] { throw Exception("x"); });
  ASSERT_EQ(dispatched.size(), 1U);
  EXPECT_EQ(dispatched.front().type, "Exception");
}

TEST(NoInterception, ExceptionsGoOnAsBefore) {
  dispatched.clear();
  DispatchExceptionProc = RecordDispatch;
  RunOutermost([] { throw Exception("x"); });
  DispatchExceptionProc = nullptr;
  EXPECT_TRUE(dispatched.empty());
  EXPECT_EQ(RaiseProc, nullptr);
}

}  // namespace
