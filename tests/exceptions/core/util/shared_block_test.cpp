#include "exceptions/core/util/shared_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/runtime/module.h"

namespace {

TEST(SharedBlock, AnExistingBlockKeepsItsSizeAndData) {
  EXPECT_FALSE(OpenSharedBlock(OwnModule(), "TESTBLOCK", 0));  // size 0 makes nothing

  SharedBlock first = OpenSharedBlock(OwnModule(), "TESTBLOCK", 10);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.Size(), 10U);
  std::memcpy(first.Data(), "0123456789", 10);

  const SharedBlock second = OpenSharedBlock(OwnModule(), "TESTBLOCK", 100);
  ASSERT_TRUE(second);
  EXPECT_EQ(second.Size(), 10U);
  EXPECT_EQ(std::memcmp(second.Data(), "0123456789", 10), 0);
  EXPECT_TRUE(OpenSharedBlock(OwnModule(), "TESTBLOCK", 0));

  // Others find it by the documented name; the first dword holds data size + 4.
  const std::string name = SharedBlockName(GetCurrentProcessId(), OwnModule(), "TESTBLOCK");
  EXPECT_EQ(name.size(), 16U + 9U);
  UniqueHandle mapping(OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()));
  ASSERT_TRUE(mapping);
  const auto* const view =
      static_cast<const DWORD*>(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(*view, 14U);
  UnmapViewOfFile(view);

  first.Close();
  EXPECT_FALSE(first);
  EXPECT_EQ(first.Data(), nullptr);
}

TEST(SharedBlock, ASizeBeyondTheSizeFieldMakesNothing) {
  // The stored total, size + 4, would wrap to 2 bytes while the block claimed nearly 4 GB.
  EXPECT_FALSE(OpenSharedBlock(OwnModule(), "HUGEBLOCK", std::numeric_limits<DWORD>::max() - 1));
}

}  // namespace
