#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "exceptions/core/symbols/address_lookup.h"

namespace {

TEST(ExportTable, ARoutineEndsAtTheReturnThatReleasesItsFrameOrElseAtTheFirstReturn) {
  const struct {
    std::vector<std::uint8_t> code;
    std::uint32_t size;
  } cases[] = {
      {{0x55, 0x89, 0xE5, 0xC3, 0x5D, 0xC3}, 4},  // framed: a return byte alone does not end it
      {{0x55, 0x8B, 0xEC, 0x90, 0xC9, 0xC2, 0x04, 0x00}, 4},  // leave; ret 4
      {{0x8B, 0xC3, 0x90, 0xC3}, 1},  // without a frame the first return byte ends it
      {{0x90, 0x90, 0xCB}, 2},
      {{0x55, 0x90, 0x90, 0x90}, 1},  // no end inside the code
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EstimateRoutineSize(c.code.data(), c.code.data() + c.code.size()), c.size)
        << std::hex << int{c.code[0]} << " " << int{c.code[1]};
  }
  const std::uint8_t code[] = {0x90, 0xC3};
  EXPECT_EQ(EstimateRoutineSize(code, nullptr), 0u);
}

TEST(ExportTable, AnAddressBelongsToTheRoutineThatHoldsItUpToItsEndIncluded) {
  const TOstrelFunctionsList list = {{"First", 0x100, 0x10}, {"Second", 0x200, 0x20}};
  const std::pair<std::uintptr_t, int> cases[] = {
      {0x100, 0}, {0x110, 0},  {0x200, 1},  {0x220, 1},  // found
      {0xFF, -1}, {0x111, -1}, {0x221, -1},              // between and beyond
  };
  for (const auto& [address, expected] : cases) {
    size_t index = 99;
    EXPECT_EQ(FindFunctionIndex(address, list, index), expected >= 0) << std::hex << address;
    if (expected >= 0) {
      EXPECT_EQ(index, static_cast<size_t>(expected)) << std::hex << address;
    }
  }
  size_t index = 0;
  EXPECT_FALSE(FindFunctionIndex(0x100, {}, index));
}

}  // namespace
