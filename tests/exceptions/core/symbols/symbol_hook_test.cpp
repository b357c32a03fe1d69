// The test program carries embedded data whose symbol table lists its own routines (see the
// folder's CMakeLists.txt), and splices them by number.

#include <windows.h>

#include <gtest/gtest.h>

#include "exceptions/core/symbols/embedded_loader.h"
#include "exceptions/core/symbols/symbol_hooks.h"
#include "exceptions/support/hooking/hook_errors.h"
#include "exceptions/support/hooking/hooking_unit.h"

namespace hooked {

[[gnu::noipa]] int Greeting(int value) {
  return value * 3 + 1;
}

[[gnu::noipa]] int Farewell(int value) {
  return value - 7;
}

}  // namespace hooked

namespace {

using Routine = int (*)(int);
Routine original = nullptr;

int Replacement(int value) {
  return 1000 + original(value);
}

TEST(HookSymbol, SplicesTheRoutineOfItsNumberUntilHookingStops) {
  InitHooking();
  EXPECT_EQ(SymbolAddress(7), reinterpret_cast<void*>(&hooked::Greeting));
  original = reinterpret_cast<Routine>(HookSymbol(7, reinterpret_cast<void*>(&Replacement)));
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(hooked::Greeting(2), 1007);  // the replacement, calling the routine as it was
  EXPECT_EQ(original(2), 7);
  EXPECT_EQ(hooked::Farewell(10), 3);  // its neighbour is untouched
  DoneHooking();
  EXPECT_EQ(hooked::Greeting(2), 7);
}

TEST(HookSymbol, IdsNotInTheTableFallBackToAnExportOrNothing) {
  InitHooking();
  const auto replacement = reinterpret_cast<void*>(&Replacement);
  EXPECT_EQ(HookSymbol(255, replacement), nullptr);
  EXPECT_EQ(HookSymbol(8, replacement), nullptr);
  EXPECT_EQ(HookSymbolOrExport(8, "kernel32.dll", "", replacement), nullptr);
  EXPECT_EQ(HookSymbolOrExport(8, "kernel32.dll", "NoSuchRoutine", replacement), nullptr);
  EXPECT_EQ(
      HookSymbolOrExport(8, "kernel32.dll", "GetTickCount", nullptr),
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount")));
  // The table wins over the export, and without a replacement nothing is spliced.
  EXPECT_EQ(HookSymbolOrExport(9, "kernel32.dll", "GetTickCount", nullptr),
            reinterpret_cast<void*>(&hooked::Farewell));
  EXPECT_EQ(hooked::Farewell(10), 3);
  DoneHooking();
  // Outside the hooking unit's lifetime a splice is refused.
  EXPECT_THROW(HookSymbol(7, replacement), OHookingError);
}

}  // namespace
