#include "exceptions/support/reportlog/log_entries.h"

#include <gtest/gtest.h>

#include <random>

#include "exceptions/support/reportlog/sample_report.h"

namespace {

const std::vector<std::string> kExceptionFields = {"2.2", "2.3", "2.4", "2.5"};

std::vector<std::string> ExceptionValues(std::string message) {
  return {"00401A2C", "capture.exe", "EAccessViolation", std::move(message)};
}

// A report as the log keeps it: without its final line break, then three CR LF pairs.
std::string Stored(const std::string& report) {
  return report.substr(0, report.size() - 2) + "\r\n\r\n\r\n";
}

TLogEntries Reloaded(const TLogEntries& log) {
  TLogEntries reloaded;
  reloaded.Load(log.FileText());
  return reloaded;
}

TEST(LogEntries, SavedReportsLoadBackAllOfThemWithTheFileLayout) {
  TLogEntries log;
  for (const char* message : {"one", "two", "three"})
    log.AddEntry(sample::Report("5.1.4", message), 32);
  const std::string file = log.FileText();
  EXPECT_TRUE(file.starts_with("OstrelLog 5.1.4\r\n"));
  EXPECT_TRUE(file.ends_with("<&>\r\n\r\n\r\n"));
  EXPECT_EQ(file, Stored(sample::Report("5.1.4", "one")) + "\r\n" +
                      Stored(sample::Report("5.1.4", "two")) + "\r\n" +
                      Stored(sample::Report("5.1.4", "three")));
  EXPECT_EQ(log.AllText(), file + "\r\n");

  const TLogEntries reloaded = Reloaded(log);
  ASSERT_EQ(reloaded.EntryCount(), 3);
  EXPECT_EQ(reloaded.Entries(), log.Entries());
  EXPECT_EQ(reloaded.FieldValue("2.5", 2), "three");
}

TEST(LogEntries, LoadingKeepsOnlyReportsAndCompletesWhatWasCut) {
  const std::string report = sample::Report();
  const struct {
    const char* name;
    std::string bytes;
    int count;
  } cases[] = {
      {"fewer than six bytes", "-\r\n|x", 0},
      {"notes and empty blocks between reports",
       "a note\r\n\r\n\r\n\r\n" + report + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n" + report, 2},
      {"bare line feeds",
       [&] {
         std::string bare;
         for (char c : report)
           if (c != '\r') bare += c;
         return bare + "\n\n\n\n" + bare;
       }(),
       2},
      {"cut in the last report",
       report + "\r\n\r\n\r\n\r\n" + report.substr(0, report.find("Modules Information")), 2},
  };
  for (const auto& test : cases) {
    TLogEntries log;
    log.Load(test.bytes);
    EXPECT_EQ(log.EntryCount(), test.count) << test.name;
    for (const std::string& entry : log.Entries()) {
      EXPECT_TRUE(entry.starts_with("OstrelLog 5.1.4\r\n")) << test.name;
      EXPECT_TRUE(entry.ends_with("\r\n\r\n\r\n")) << test.name;
    }
  }
  TLogEntries bare;
  bare.Load(cases[2].bytes);
  EXPECT_EQ(bare.Entries()[0], Stored(report));
}

TEST(LogEntries, AddingKeepsAtMostTheGivenCountAndAtLeastOne) {
  for (const int keep : {1, 0, -5}) {
    TLogEntries log;
    for (int i = 0; i < 5; ++i) log.AddEntry(sample::Report("5.1.4", std::to_string(i)), 32);
    log.AddEntry(sample::Report("5.1.4", "new"), keep);
    ASSERT_EQ(log.EntryCount(), 1) << keep;
    EXPECT_EQ(log.FieldValue("2.5", 0), "new");
  }
  TLogEntries log;
  for (int i = 0; i < 5; ++i) log.AddEntry(sample::Report("5.1.4", std::to_string(i)), 3);
  EXPECT_EQ(log.EntryCount(), 3);
  EXPECT_EQ(log.FieldValue("2.5", 0), "2");
}

TEST(LogEntries, FieldValuesComeBackTrimmedWithTheirStoredMarks) {
  TLogEntries log;
  log.AddEntry(sample::Report("5.1.4", sample::ExceptionMessage()), 32);
  EXPECT_EQ(log.FieldValue("2.5", 0),
            "Access violation at address 00401A2C.\r\nRead of address 00000000.");
  EXPECT_EQ(log.FieldValue("3.1", 0), "Steps:_first\r\n.\r\nopen C:\\a.txt\r\nthen:");
  EXPECT_EQ(log.FieldValue("1.3", 0), "1.0.0.0");
  for (const auto& [field, index] :
       std::vector<std::pair<std::string, int>>{{"2.5", -1}, {"2.5", 1}, {"2.9", 0}, {"2", 0}})
    EXPECT_EQ(log.FieldValue(field, index), "") << field << " " << index;
}

TEST(LogEntries, TheDuplicateTestComparesWholeValues) {
  TLogEntries log;
  EXPECT_FALSE(log.HasEntry(kExceptionFields, ExceptionValues("x")));
  log.AddEntry(sample::Report("5.1.4", "Stored: with a colon"), 32);
  log.AddEntry(sample::Report("5.1.4", sample::ExceptionMessage()), 32);
  log.AddEntry(sample::Report("5.1.4", "a\r\n\r\n  \r\nb: c\r\n"), 32);

  const struct {
    std::string message;
    bool found;
  } cases[] = {
      {"Stored: with a colon", true},
      {"stored: with a colon", false},
      {"Stored: with a", false},
      {"Stored: with a colon and more", false},
      {sample::ExceptionMessage(), true},
      {"Access violation at address 00401A2C.", false},
      {"Access violation at address 00401A2C.\nRead of address 00000000.", true},
      {"a\r\n\r\n\r\nb: c", true},
      {"a\r\n\r\n\r\nb: c\r\nd", false},
      {"a", false},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(log.HasEntry(kExceptionFields, ExceptionValues(test.message)), test.found)
        << test.message;
    EXPECT_EQ(Reloaded(log).HasEntry(kExceptionFields, ExceptionValues(test.message)), test.found)
        << test.message;
  }
  EXPECT_FALSE(log.HasEntry(kExceptionFields, {"00401A2C"}));
  EXPECT_FALSE(log.HasEntry({"2.2", "9.9"}, {"00401A2C", ""}));
}

// Whatever a value holds, every report reloads whole, version line first, and is found again.
TEST(LogEntries, NoValueCanSplitCutOrLoseAReport) {
  const std::string values[] = {std::string("nul\0inside", 10), "four bare\n\n\n\nline feeds",
                                "bare\r\r\r\rreturns",          "crlf\r\n\r\n\r\n\r\n\r\nruns",
                                "ends in a line break\r\n",     "\r\n\r\n\r\n"};
  TLogEntries log;
  for (const std::string& value : values) log.AddEntry(sample::Report("5.1.4", value), 32);
  // A report that itself ends in line breaks, and one that starts with them.
  log.AddEntry(sample::Report("5.1.4", "last") + "\r\n\r\n", 32);
  log.AddEntry("\r\n\r\n" + sample::Report("5.1.4", "after"), 32);

  const TLogEntries reloaded = Reloaded(log);
  ASSERT_EQ(reloaded.EntryCount(), log.EntryCount());
  EXPECT_EQ(reloaded.Entries(), log.Entries());
  for (int i = 0; i < reloaded.EntryCount(); ++i) {
    EXPECT_TRUE(reloaded.Entries()[i].starts_with("OstrelLog 5.1.4\r\n")) << i;
    EXPECT_NE(reloaded.Entries()[i].find("Memory Dump:"), std::string::npos) << i;
  }
  for (const std::string& value : values) EXPECT_TRUE(reloaded.HasEntry({"2.5"}, {value})) << value;
  EXPECT_EQ(reloaded.FieldValue("2.5", 0), std::string("nul\0inside", 10));
  EXPECT_EQ(reloaded.FieldValue("2.5", 7), "after");
}

// Outside bytes: every cut and random damage of a real log loads without fault, and what loads is
// stable: saving and loading it again changes nothing.
TEST(LogEntries, DamagedFilesLoadToAStableResult) {
  TLogEntries log;
  log.AddEntry(sample::Report("4.6.5", "old"), 32);
  log.AddEntry(sample::Report("5.1.4", sample::ExceptionMessage()), 32);
  const std::string file = log.FileText();

  const auto check = [](const std::string& bytes) {
    TLogEntries damaged;
    damaged.Load(bytes);
    const TLogEntries again = Reloaded(damaged);
    ASSERT_EQ(again.Entries(), damaged.Entries()) << testing::PrintToString(bytes);
    for (int i = 0; i < damaged.EntryCount(); ++i) damaged.FieldValue("2.5", i);
    damaged.HasEntry(kExceptionFields, ExceptionValues("old"));
  };
  for (size_t length = 0; length <= file.size(); ++length) check(file.substr(0, length));

  std::mt19937 random(20240501);
  const std::string alphabet("\r\n\r\n-|: .\0x", 11);
  for (int round = 0; round < 400; ++round) {
    std::string bytes = file;
    const int changes = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < changes; ++i) {
      const size_t at = random() % bytes.size();
      const char c =
          random() % 2 ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
      switch (random() % 3) {
        case 0:
          bytes[at] = c;
          break;
        case 1:
          bytes.insert(at, 1 + random() % 6, c);
          break;
        default:
          bytes.erase(at, 1 + random() % 40);
          break;
      }
      if (bytes.empty()) bytes = "x";
    }
    check(bytes);
  }
}

}  // namespace
