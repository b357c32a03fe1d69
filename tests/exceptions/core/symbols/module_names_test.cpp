#include "exceptions/core/symbols/module_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ModuleNames, PrefixedPathsFromTheDriveOnAndFoldersKeepOnlyARootsSlash) {
  const std::pair<const char*, const char*> paths[] = {
      {"\\\\?\\C:\\Program Files\\capture.exe", "C:\\Program Files\\capture.exe"},
      {"\\??\\D:\\a.dll", "D:\\a.dll"},
      {"C:\\plain\\a.dll", "C:\\plain\\a.dll"},
      {"\\\\?\\UNC\\server\\share\\a.dll", "\\\\?\\UNC\\server\\share\\a.dll"},  // no drive
  };
  for (const auto& [reported, plain] : paths) EXPECT_EQ(PlainModulePath(reported), plain);

  const std::pair<const char*, const char*> folders[] = {
      {"C:\\capture.exe", "C:\\"},
      {"C:\\Tools\\capture.exe", "C:\\Tools"},
      {"\\\\server\\share\\a.dll", "\\\\server\\share"},
      {"capture.exe", ""},
  };
  for (const auto& [file, folder] : folders) EXPECT_EQ(ModuleFolder(file), folder) << file;
}

}  // namespace
