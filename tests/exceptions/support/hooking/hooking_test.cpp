#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "exceptions/support/hooking/hook_errors.h"
#include "exceptions/support/hooking/hooking_unit.h"
#include "exceptions/support/hooking/import_redirect.h"
#include "exceptions/support/hooking/splicing.h"
#include "exceptions/support/hooking/targets.h"
#include "exceptions/support/hooking/virtual_slots.h"
#include "platform/runtime/file_names.h"
#include "platform/runtime/module.h"

namespace {

template <typename Function>
void* Code(Function* function) {
  return reinterpret_cast<void*>(function);
}

std::string EntryBytes(void* function) {
  return std::string(static_cast<const char*>(function), 16);
}

class Hooking : public testing::Test {
 protected:
  void SetUp() override { InitHooking(); }
  void TearDown() override { DoneHooking(); }
};

using IntOfInt = int (*)(int);
IntOfInt add_seven = nullptr;
int TimesHundred(int value) {
  return add_seven(value) * 100;
}

IntOfInt sum_of_squares = nullptr;
int SumPlusOne(int count) {
  return sum_of_squares(count) + 1;
}

TEST_F(Hooking, ASplicedRoutineRunsTheReplacementAndItsTrampolineTheRoutine) {
  const std::string before = EntryBytes(Code(AddSeven));
  add_seven = reinterpret_cast<IntOfInt>(SpliceProcedure(Code(AddSeven), Code(TimesHundred), "A"));
  EXPECT_EQ(AddSeven(1), 800);
  EXPECT_EQ(add_seven(1), 8);
  EXPECT_EQ(SpliceProcedure(Code(AddSeven), Code(SumPlusOne), "A"), Code(add_seven));
  EXPECT_EQ(AddSeven(2), 900);

  // A loop compiled with optimisation, whose entry may hold branches.
  sum_of_squares =
      reinterpret_cast<IntOfInt>(SpliceProcedure(Code(SumOfSquares), Code(SumPlusOne), "S"));
  EXPECT_EQ(SumOfSquares(3), 15);
  EXPECT_EQ(SumOfSquares(0), 1);
  EXPECT_EQ(sum_of_squares(4), 30);

  EXPECT_TRUE(UnspliceProcedure(Code(AddSeven)));
  EXPECT_FALSE(UnspliceProcedure(Code(AddSeven)));
  EXPECT_EQ(EntryBytes(Code(AddSeven)), before);
  EXPECT_EQ(AddSeven(1), 8);
}

using IntOfNothing = int (*)();
IntOfNothing unspliced = nullptr;
int PlusTwoThousand() {
  return unspliced() + 2000;
}

IntOfInt short_branch = nullptr;
int ShortBranchPlusTwoThousand(int value) {
  return short_branch(value) + 2000;
}

TEST_F(Hooking, BranchesAtTheEntryReachTheirTargetsFromTheTrampoline) {
  std::string before = EntryBytes(Code(CallFirst));
  unspliced =
      reinterpret_cast<IntOfNothing>(SpliceProcedure(Code(CallFirst), Code(PlusTwoThousand), "B"));
  EXPECT_EQ(CallFirst(), 2042);
  EXPECT_EQ(unspliced(), 42);
  ASSERT_TRUE(UnspliceProcedure(Code(CallFirst)));
  EXPECT_EQ(EntryBytes(Code(CallFirst)), before);
  EXPECT_EQ(CallFirst(), 42);

  // The short branch leaves the copied bytes through an island.
  before = EntryBytes(Code(ShortBranchFirst));
  short_branch = reinterpret_cast<IntOfInt>(
      SpliceProcedure(Code(ShortBranchFirst), Code(ShortBranchPlusTwoThousand), "B"));
  EXPECT_EQ(ShortBranchFirst(0), 2007);
  EXPECT_EQ(ShortBranchFirst(1), 2042);
  EXPECT_EQ(short_branch(0), 7);
  ASSERT_TRUE(UnspliceProcedure(Code(ShortBranchFirst)));
  EXPECT_EQ(EntryBytes(Code(ShortBranchFirst)), before);
}

TEST_F(Hooking, WhatCannotBeSplicedIsRefusedWithTheReasonAndLeftAsItWas) {
  const struct {
    IntOfNothing routine;
    const char* message;
  } cases[] = {
      {UndecodableFirst,
       "Cannot hook the procedure \"R\". An instruction at offset 0 is not decodable."},
      // Its neighbour would lose its first bytes to the jump.
      {ReturnsZero,
       "Cannot hook the procedure \"R\". The routine ends after 3 bytes, before the 5-byte "
       "jump."},
      // The loop would come back into the middle of the jump.
      {LoopHeadAtTwo,
       "Cannot hook the procedure \"R\". A branch at offset 6 leads into the first "
       "6 bytes."},
  };
  for (const auto& test : cases) {
    const std::string before = EntryBytes(Code(test.routine));
    try {
      SpliceProcedure(Code(test.routine), Code(PlusTwoThousand), "R");
      ADD_FAILURE() << "spliced " << test.message;
    } catch (const OHookingError& error) {
      EXPECT_STREQ(error.what(), test.message);
    }
    EXPECT_EQ(EntryBytes(Code(test.routine)), before);
  }
  EXPECT_EQ(ReturnsZero() + Neighbour() + LoopHeadAtTwo(), 15);
  try {
    SpliceProcedure(nullptr, Code(PlusTwoThousand), "Nothing");
    ADD_FAILURE() << "spliced null";
  } catch (const EProcNull& error) {
    EXPECT_STREQ(error.what(), "Cannot hook a null procedure (\"Nothing\").");
  }
}

int __attribute__((thiscall)) ReplacedValue(const Counter*) {
  return 5;
}
int __attribute__((thiscall)) OtherValue(const Counter*) {
  return 6;
}

void** TableOf(const Counter& counter) {
  // NOLINTNEXTLINE(clang-analyzer-core.uninitialized.UndefReturn): the analyzer sees no vtable
  return *reinterpret_cast<void** const*>(&counter);
}

TEST_F(Hooking, AVirtualSlotIsPatchedAndGivenItsFirstValueBack) {
  const Counter counter;
  void** const table = TableOf(counter);
  void* const first = table[0];

  EXPECT_EQ(PatchVirtualSlot(table, 0, Code(ReplacedValue)), first);
  EXPECT_EQ(ValueOf(counter), 5);
  EXPECT_EQ(PatchVirtualSlot(table, 0, Code(ReplacedValue)), first);
  EXPECT_EQ(PatchVirtualSlot(table, 0, Code(OtherValue)), Code(ReplacedValue));
  EXPECT_EQ(ValueOf(counter), 6);

  EXPECT_TRUE(RestoreVirtualSlot(table, 0));
  EXPECT_EQ(table[0], first);
  EXPECT_EQ(ValueOf(counter), 1);
  EXPECT_FALSE(RestoreVirtualSlot(table, 0));
}

DWORD WINAPI FakeProcessId() {
  return 4242;
}
DWORD WINAPI OtherProcessId() {
  return 77;
}

const std::string kProgram = ExtractFileName(ModuleFileName());

TEST_F(Hooking, ImportsOfAModuleAreRedirected) {
  const DWORD real = GetCurrentProcessId();
  void* exported = nullptr;
  ASSERT_TRUE(RedirectModuleImports({"not-loaded.dll", kProgram}, "KERNEL32.DLL", false, exported,
                                    Code(FakeProcessId), "GetCurrentProcessId"));
  EXPECT_EQ(exported, Code(FindExport<DWORD WINAPI()>(GetModuleHandleA("kernel32.dll"),
                                                      "GetCurrentProcessId")));
  EXPECT_EQ(GetCurrentProcessId(), 4242U);
  const HMODULE program = GetModuleHandleA(nullptr);
  EXPECT_EQ(RedirectModuleImport(program, "kernel32.dll", Code(FakeProcessId), false, false, "F",
                                 Code(OtherProcessId)),
            Code(FakeProcessId));
  EXPECT_EQ(GetCurrentProcessId(), 77U);

  EXPECT_EQ(
      RedirectModuleImport(program, "nosuch.dll", exported, false, true, "Q", Code(FakeProcessId)),
      nullptr);
  EXPECT_THROW(
      RedirectModuleImport(program, "nosuch.dll", exported, false, false, "Q", Code(FakeProcessId)),
      OHookingError);
  EXPECT_THROW(
      RedirectModuleImport(program, "kernel32.dll", nullptr, false, true, "Q", Code(FakeProcessId)),
      EProcNull);
  DoneHooking();
  EXPECT_EQ(GetCurrentProcessId(), real);
  InitHooking();
}

// The stop step takes off every hook that is left, and later patches do nothing.
TEST(HookingUnit, AllHooksComeOff) {
  const Counter counter;
  void** const table = TableOf(counter);
  void* const first_slot = table[0];
  const std::string add_bytes = EntryBytes(Code(AddSeven));
  const std::string call_bytes = EntryBytes(Code(CallFirst));
  const DWORD real = GetCurrentProcessId();

  HookingUnitStart();
  add_seven = reinterpret_cast<IntOfInt>(SpliceProcedure(Code(AddSeven), Code(TimesHundred), "A"));
  unspliced =
      reinterpret_cast<IntOfNothing>(SpliceProcedure(Code(CallFirst), Code(PlusTwoThousand), "B"));
  PatchVirtualSlot(table, 0, Code(ReplacedValue));
  void* exported = nullptr;
  RedirectModuleImports({kProgram}, "kernel32.dll", false, exported, Code(FakeProcessId),
                        "GetCurrentProcessId");
  RedirectModuleImport(GetModuleHandleA(nullptr), "kernel32.dll", Code(FakeProcessId), false, false,
                       "F", Code(OtherProcessId));
  ASSERT_EQ(AddSeven(1) + CallFirst() + ValueOf(counter) + GetCurrentProcessId(),
            800U + 2042 + 5 + 77);
  HookingUnitStop();

  EXPECT_EQ(EntryBytes(Code(AddSeven)), add_bytes);
  EXPECT_EQ(EntryBytes(Code(CallFirst)), call_bytes);
  EXPECT_EQ(table[0], first_slot);
  EXPECT_EQ(AddSeven(1), 8);
  EXPECT_EQ(CallFirst(), 42);
  EXPECT_EQ(ValueOf(counter), 1);
  EXPECT_EQ(GetCurrentProcessId(), real);

  EXPECT_EQ(PatchVirtualSlot(table, 0, Code(ReplacedValue)), nullptr);
  EXPECT_EQ(table[0], first_slot);
  EXPECT_FALSE(RestoreVirtualSlot(table, 0));
}

}  // namespace
