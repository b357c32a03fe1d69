#include "exceptions/core/util/ini_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "exceptions/core/util/system_tests.h"

namespace {

constexpr char kFile[] = "IniFileTest.ini";

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(IniFile, ABareNameLivesInTheWindowsFolderNotTheCurrentOne) {
  const std::string in_windows = WindowsFolder() + "\\" + kFile;
  DeleteFileA(in_windows.c_str());
  EXPECT_EQ(ReadIniString(kFile, "Place", "Width", "120"), "120");  // nothing there yet

  WriteIniString(kFile, "Place", "Width", "345");
  EXPECT_EQ(ReadIniString(kFile, "Place", "Width", "120"), "345");
  EXPECT_EQ(ReadIniString(kFile, "Place", "Height", "80"), "80");
  EXPECT_TRUE(Exists(in_windows));
  EXPECT_FALSE(Exists(kFile));  // the current folder stays as it was
  DeleteFileA(in_windows.c_str());
}

}  // namespace
