#include "platform/runtime/files.h"

#include <gtest/gtest.h>

#include "platform/runtime/exception.h"
#include "platform/runtime/handles.h"

namespace {

TEST(Files, AFailedReplacementKeepsTheOldFileAndLeavesNoDraft) {
  const std::string path = R"(C:\kept.txt)";
  ReplaceFileBytes(path, "first");
  ReplaceFileBytes(path, "second");
  {
    const UniqueHandle reader(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    EXPECT_THROW(ReplaceFileBytes(path, "third"), EInOutError);
  }
  EXPECT_EQ(ReadFileBytes(path), "second");
  WIN32_FIND_DATAA found;
  EXPECT_FALSE(UniqueFind(FindFirstFileA(R"(C:\*.tmp)", &found)));
}

}  // namespace
