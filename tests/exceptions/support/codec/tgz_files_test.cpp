#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_reading.h"
#include "exceptions/support/codec/tgz_writer.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/files.h"
#include "platform/runtime/handles.h"
#include "test_bytes.h"

namespace {

class TgzFiles : public testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(sizeof temp, temp), 0U);
    folder_ = std::string(temp) + "tgz" + std::to_string(GetCurrentProcessId()) + "\\";
    ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
  }
  void TearDown() override {
    for (const std::string& name : made_) DeleteFileA(name.c_str());
    RemoveDirectoryA(folder_.c_str());
  }

  std::string Make(const std::string& name, const std::string& bytes) {
    std::string path = Path(name);
    WriteFileBytes(path, bytes);
    return path;
  }
  std::string Path(const std::string& name) {
    made_.push_back(folder_ + name);
    return made_.back();
  }

  std::string folder_;
  std::vector<std::string> made_;
};

TEST_F(TgzFiles, FinishWritesTheFilesWithTheirTimes) {
  const std::string data = RandomBytes(5000, 1);
  const std::string path = Make("Screenshot.png", data);
  {
    // 2008-03-05 09:04:03.500 UTC.
    const UniqueHandle file(
        CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    SYSTEMTIME time = {2008, 3, 0, 5, 9, 4, 3, 500};
    FILETIME written;
    ASSERT_TRUE(SystemTimeToFileTime(&time, &written));
    ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &written));
  }
  const std::string archive = Path("CompressFiles.tgz");
  TTGZWriter writer(archive);
  writer.AddFile(path);
  writer.AddFile(path, "C:\\elsewhere\\renamed.png");
  writer.Finish();

  const std::string gzip = ReadFileBytes(archive);
  EXPECT_EQ(gzip, writer.ArchiveBytes());
  EXPECT_EQ(gzip.substr(10, 18), std::string("CompressFiles.tar\0", 18));
  const auto entries = TarEntries(Gunzip(gzip));
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_EQ(entries[0].header.substr(0, 15), std::string("Screenshot.png\0", 15));
  EXPECT_EQ(entries[1].header.substr(0, 12), std::string("renamed.png\0", 12));
  EXPECT_EQ(entries[0].header.substr(136, 12), "10763461003 ");
  EXPECT_EQ(entries[1].data, data);
}

TEST_F(TgzFiles, FailuresRaiseAndKeepWhatWasAdded) {
  const std::string kept = Make("kept.txt", "kept");
  TTGZWriter writer(Path("a.tgz"));
  writer.AddFile(kept);
  EXPECT_THROW(writer.AddFile(folder_ + "missing.txt"), EInOutError);
  EXPECT_THROW(writer.AddFile(folder_), EInOutError);
  const auto entries = TarEntries(Gunzip(writer.ArchiveBytes()));
  ASSERT_EQ(entries.size(), 1U);
  EXPECT_EQ(entries[0].data, "kept");

  EXPECT_THROW(TTGZWriter(folder_ + "no such folder\\a.tgz").Finish(), EInOutError);
  { TTGZWriter dropped(Path("dropped.tgz")); }
  EXPECT_FALSE(FileExists(folder_ + "dropped.tgz")) << "only Finish writes";
}

TEST_F(TgzFiles, FolderAndMissingFileHaveNoTime) {
  EXPECT_EQ(GetFileTimeUtc(folder_), 0);
  EXPECT_EQ(GetFileTimeUtc(folder_ + "missing"), 0);
  EXPECT_GT(GetFileTimeUtc(Make("now.txt", "")), EncodeDateTime({2020, 1, 1}));
}

}  // namespace
