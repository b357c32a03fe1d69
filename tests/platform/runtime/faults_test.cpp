#include "platform/runtime/faults.h"

#include <gmock/gmock.h>

#include <vector>

#include "fixtures/failures/failures.h"
#include "platform/runtime/boundary.h"
#include "platform/runtime/catcher.h"
#include "platform/runtime/hooks.h"
#include "platform/runtime/raise.h"
#include "platform/runtime/scope_exit.h"
#include "platform/runtime/thread.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

[[gnu::noipa]] void FaultInNoexcept() noexcept {
  WriteThroughNull();
}

void RaiseUncontinuable() {
  RaiseException(0xE0001234, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}

const struct Case {
  void (*fail)();
  const char* type;
  const char* message;
  bool unwinds;
} kCases[] = {
    {WriteThroughNull, "EAccessViolation", "test.exe'. Write of address 00000000", true},
    {CallThroughNull, "EAccessViolation", "at address 00000000. Execution of address 00000000",
     true},
    {DivideByZero, "EDivByZero", "Division by zero", true},
    {FaultInSystemDll, "EAccessViolation", ".dll'. Write of address 0000000", false},
    {FaultInNoexcept, "EAccessViolation", "Write of address 00000000", false},
    {RaiseUncontinuable, "EExternalException", "External exception E0001234", false},
    {OverflowStack, "EStackOverflow", "Stack overflow", false},
};

void ExpectEveryFaultAtTheBoundary() {
  for (int round = 0; round < 3; ++round) {  // a boundary must leave the thread fit for the next
    for (const Case& expected : kCases) {
      SCOPED_TRACE(expected.message);
      bool unwound = false;
      std::string type;
      std::string message;
      RunGuarded(
          [&] {
            const ScopeExit note([&] { unwound = true; });
            expected.fail();
          },
          [&] {
            type = DemangleTypeName(ThrownType(ExceptObject()).name());
            message = CurrentExceptionMessage();
          });
      EXPECT_EQ(type, expected.type);
      EXPECT_THAT(message, HasSubstr(expected.message));
      EXPECT_EQ(unwound, expected.unwinds);
      EXPECT_EQ(std::uncaught_exceptions(), 0);
    }
  }
}

/// Whether the values that the caller keeps in EBX, ESI and EDI survive a boundary's fault.
[[gnu::noipa]] bool KeepsCallerRegisters(HRESULT (*boundary)(void (*)()), void (*fail)()) {
  int ebx = 0x0B0B, esi = 0x5151, edi = 0xD1D1;
  asm volatile("" : "+b"(ebx), "+S"(esi), "+D"(edi));
  boundary(fail);
  asm volatile("" : "+b"(ebx), "+S"(esi), "+D"(edi));
  return ebx == 0x0B0B && esi == 0x5151 && edi == 0xD1D1;
}

TEST(Faults, LeaveTheCallersRegistersAsTheyWere) {
  const auto safe_call = [](void (*fail)()) { return SafeCall(fail); };
  const auto outermost = [](void (*fail)()) {
    const auto hide = ExceptProc;
    ExceptProc = [](void*, const void*) { return true; };
    const bool done = RunOutermost(fail);
    ExceptProc = hide;
    return done ? S_OK : E_UNEXPECTED;
  };
  for (const Case& example : kCases) {
    SCOPED_TRACE(example.message);
    EXPECT_TRUE(KeepsCallerRegisters(safe_call, example.fail));
    EXPECT_TRUE(KeepsCallerRegisters(outermost, example.fail));
  }
}

TEST(Faults, ReachTheBoundaryInAnyThread) {
  class TFailingThread : public TThread {
    void Execute() override { ExpectEveryFaultAtTheBoundary(); }
  } thread;

  ExpectEveryFaultAtTheBoundary();
  thread.Resume();
  thread.WaitFor();
  DWORD exit_code = 1;
  GetExitCodeThread(thread.Handle(), &exit_code);
  EXPECT_EQ(exit_code, 0U);
}

TEST(Faults, ThoseThatTheSystemHandlesStayUnseen) {
  EXPECT_EQ(SafeCall([] { EXPECT_TRUE(IsBadReadPtr(reinterpret_cast<void*>(16), 4)); }), S_OK);
}

std::vector<const void*> catchers;

TEST(Raises, TheHookSeesEachThrowAndWhoWillCatchIt) {
  RaiseProc = [](const Raise& raise) {
    catchers.push_back(FindCatcher(raise.object, raise.stack_floor, [](const void* const*) {}));
  };
  const ScopeExit unhook([] { RaiseProc = nullptr; });

  SafeCall([] {
    RunGuarded([] { std::ignore = std::vector<int>().at(1); }, [] {});
    DivideByZero();
  });
  EXPECT_THAT(catchers, ElementsAre(reinterpret_cast<const void*>(RunGuarded),
                                    reinterpret_cast<const void*>(SafeCall)));
}

TEST(Raises, TheAddressSurvivesNestedExceptionsAndARethrow) {
  const void* address = nullptr;
  RunGuarded(
      [&] {
        try {
          WriteThroughNull();
        } catch (const EAccessViolation& fault) {
          address = fault.ExceptionRecord().ExceptionAddress;
          SafeCall([] { throw 1; });
          throw;
        }
      },
      [&] { EXPECT_EQ(ExceptAddr(), address); });
  EXPECT_NE(address, nullptr);
}

}  // namespace
