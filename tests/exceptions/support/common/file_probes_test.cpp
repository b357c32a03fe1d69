#include "exceptions/support/common/file_probes.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "exceptions/support/common/log_path.h"
#include "exceptions/support/common/short_path.h"
#include "platform/runtime/files.h"
#include "platform/runtime/handles.h"

namespace {

UniqueHandle OpenExclusively(const std::string& path) {
  return UniqueHandle(
      CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
}

TEST(FileProbes, ProbesLeaveNoFileBehindAndFailWhenAnotherHoldsTheFile) {
  const std::string fresh = R"(C:\probe-fresh.txt)";
  EXPECT_TRUE(CanOpenForWrite(fresh));
  EXPECT_FALSE(FileExists(fresh));
  EXPECT_FALSE(CanOpenForRead(fresh));

  const std::string kept = R"(C:\probe-kept.txt)";
  WriteFileBytes(kept, "content");
  EXPECT_TRUE(CanOpenForWrite(kept));
  EXPECT_TRUE(CanOpenForRead(kept));
  EXPECT_EQ(ReadFileBytes(kept), "content");
  {
    const UniqueHandle holder = OpenExclusively(kept);
    ASSERT_TRUE(holder);
    EXPECT_FALSE(CanOpenForWrite(kept));
    EXPECT_FALSE(CanOpenForRead(kept));
  }
  EXPECT_FALSE(CanOpenForWrite(R"(C:\no such folder\x.txt)"));

  EXPECT_TRUE(FolderExists(R"(C:\windows)"));
  EXPECT_FALSE(FolderExists(kept));
  EXPECT_FALSE(FolderExists(R"(C:\no such folder)"));
}

TEST(FileProbes, ModifiedTimeIsLocalInTwoSecondSteps) {
  const std::string file = R"(C:\dated.txt)";
  WriteFileBytes(file, "x");
  const SYSTEMTIME local_time = {2008, 3, 3, 5, 9, 4, 7, 0};  // a Wednesday
  FILETIME local;
  FILETIME utc;
  ASSERT_TRUE(SystemTimeToFileTime(&local_time, &local));
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
  {
    const UniqueHandle handle(
        CreateFileA(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(SetFileTime(handle.get(), nullptr, nullptr, &utc));
  }
  EXPECT_EQ(GetFileModifiedTime(file), EncodeDateTime({2008, 3, 5, 9, 4, 6}));
  EXPECT_EQ(GetFileModifiedTime(R"(C:\no such file.txt)"), 0);
}

TEST(ShortPath, ExpandsComponentsUntilOneIsMissing) {
  const std::string folder = R"(C:\Long Folder Name)";
  const std::string file = folder + R"(\Long File Name.txt)";
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  WriteFileBytes(file, "x");
  char buffer[MAX_PATH];
  ASSERT_NE(GetShortPathNameA(file.c_str(), buffer, sizeof buffer), 0U);
  const std::string short_file = buffer;
  ASSERT_NE(short_file.find('~'), std::string::npos) << short_file;
  const std::string short_folder = short_file.substr(0, short_file.rfind('\\'));

  EXPECT_EQ(ExpandShortPath(short_file), file);
  EXPECT_EQ(ExpandShortPath(short_folder + "\\"), folder + "\\");
  EXPECT_EQ(ExpandShortPath(short_folder + R"(\MISSIN~1\LONGFI~1.TXT)"),
            folder + R"(\MISSIN~1\LONGFI~1.TXT)");
  EXPECT_EQ(ExpandShortPath(short_folder + R"(\*~1.TXT)"), folder + R"(\*~1.TXT)");
  EXPECT_EQ(ExpandShortPath(R"(relative\name)"), R"(relative\name)");

  ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
  EXPECT_EQ(ExpandShortPath(short_file.substr(short_file.rfind('\\') + 1)), file);
  ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
}

TEST(LogPath, AnUnusablePathMovesToTheUsersProfile) {
  ASSERT_TRUE(CreateDirectoryA(R"(C:\profile)", nullptr));
  ASSERT_TRUE(SetEnvironmentVariableA("UserProfile", R"(C:\profile)"));

  std::string usable = R"(C:\usable.olf)";
  EXPECT_TRUE(EnsureLogPathWritable(usable, false, false));
  EXPECT_EQ(usable, R"(C:\usable.olf)");

  std::string missing = R"(C:\no such folder\reports.olf)";
  EXPECT_FALSE(EnsureLogPathWritable(missing, false, true));
  EXPECT_EQ(missing, R"(C:\no such folder\reports.olf)");
  EXPECT_TRUE(EnsureLogPathWritable(missing, false, false));
  EXPECT_EQ(missing, R"(C:\profile\OstrelLog\reports.olf)");

  std::string per_program = R"(C:\no such folder\reports.olf)";
  EXPECT_TRUE(EnsureLogPathWritable(per_program, true, false));
  EXPECT_EQ(per_program, R"(C:\profile\OstrelLog\support_common_windows_test\reports.olf)");

  WriteFileBytes(missing, "stored");
  std::string to_read = R"(C:\no such folder\reports.olf)";
  EXPECT_TRUE(EnsureLogPathWritable(to_read, false, true));
  EXPECT_EQ(to_read, missing);

  ASSERT_TRUE(SetEnvironmentVariableA("UserProfile", R"(C:\no such folder\deeper)"));
  std::string nowhere = R"(C:\no such folder\reports.olf)";
  EXPECT_FALSE(EnsureLogPathWritable(nowhere, false, false));
  EXPECT_EQ(nowhere, R"(C:\no such folder\reports.olf)");
}

}  // namespace
