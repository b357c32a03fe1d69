#include "exceptions/core/report/general_values.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

[[gnu::noipa]] void CodeOfTheProgram() {}

TEST(GeneralValues, TheExceptionsModuleIsTheOneThatHoldsItsAddress) {
  char program[MAX_PATH];
  ASSERT_TRUE(GetModuleFileNameA(nullptr, program, MAX_PATH));
  const std::string name = strrchr(program, '\\') + 1;

  ExceptionFacts facts;
  facts.address = reinterpret_cast<const void*>(&CodeOfTheProgram);
  EXPECT_EQ(GatherGeneralValues(facts).module, name);
  facts.address = GetModuleHandleA("kernel32.dll");  // its image header
  EXPECT_EQ(GatherGeneralValues(facts).module, "kernel32.dll");
  // No address, or one in no module: no module, rather than the program.
  for (const void* nowhere :
       {static_cast<const void*>(nullptr), static_cast<const void*>(&facts)}) {
    facts.address = nowhere;
    EXPECT_EQ(GatherGeneralValues(facts).module, "");
  }
  facts.address = nullptr;
  EXPECT_EQ(GatherGeneralValues(facts).address, "");
}

}  // namespace
