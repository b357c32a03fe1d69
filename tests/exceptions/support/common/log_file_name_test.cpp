#include "exceptions/support/common/log_file_name.h"

#include <gtest/gtest.h>

namespace {

TEST(LogFileName, TheLocationIsAFileOrAFolder) {
  const struct {
    const char *location, *file, *expected;
  } cases[] = {
      {R"(C:\Logs)", R"(D:\App\Prog.olf)", R"(C:\Logs\Prog.olf)"},
      {R"(C:\Logs\)", R"(D:\App\Prog.olf)", R"(C:\Logs\Prog.olf)"},
      {R"(C:\Logs\all.OLF)", R"(D:\App\Prog.olf)", R"(C:\Logs\all.OLF)"},
      {"", R"(D:\App\Prog.olf)", R"(D:\App\Prog.olf)"},
      {"", "Prog.olf", R"(\Prog.olf)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveOutputFile(c.location, c.file), c.expected) << c.location << " " << c.file;
  }
}

TEST(LogFileName, TakesTheLogExtensionAndTheComputerName) {
  EXPECT_EQ(ReportLogFileName("", R"(D:\App\Prog.exe)", ""), R"(D:\App\Prog.olf)");
  EXPECT_EQ(ReportLogFileName(R"(C:\Logs)", R"(D:\App\Prog.exe)", "PC1"),
            R"(C:\Logs\Prog_PC1.olf)");
  EXPECT_EQ(ReportLogFileName(R"(C:\Logs\all.OLF)", "Prog.exe", "PC1"), R"(C:\Logs\all_PC1.OLF)");
  EXPECT_EQ(WithTrailingBackslash(""), "\\");
}

TEST(LogFileName, ComputerNamesLoseWhatFileNamesForbid) {
  EXPECT_EQ(FileSafeComputerName(R"(a"*/:<>?\|b.c-d)"), "a_________b.c-d");
}

}  // namespace
