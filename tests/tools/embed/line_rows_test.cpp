#include "line_rows.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kOrigin = 0x1000;

SourceRow Row(std::uint32_t address, int line, const char* file) {
  return {address, line, file, false};
}
SourceRow End(std::uint32_t address, const char* file) {
  return {address, 0, file, true};
}

TEST(BuildUnits, SequencesEndWhereTheirCodeEnds) {
  const std::vector<SourceRow> rows = {
      // A row that its sequence's end follows at once holds no code: the gap after it is no
      // one's.
      Row(0x1000, 10, "/src/first.cpp"), Row(0x1008, 12, "/src/first.cpp"),
      End(0x1008, "/src/first.cpp"),
      // A sequence that begins where another one ends takes that address.
      Row(0x1020, 5, "/src/second.cpp"), End(0x1030, "/src/second.cpp"),
      Row(0x1030, 7, "/usr/include/c++/12/vector"), End(0x1040, "/usr/include/c++/12/vector")};
  const std::vector<DebugUnit> units = BuildUnits(rows, {}, kOrigin);
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0].name, "first");
  EXPECT_EQ(units[1].name, "second");
  EXPECT_EQ(units[0].start, 0u);
  EXPECT_EQ(units[0].length, 8u);
  ASSERT_EQ(units[0].rows.size(), 1u);
  EXPECT_EQ(units[1].start, 0x20u);
  EXPECT_EQ(units[1].length, 0x10u);
  EXPECT_EQ(units[2].name, "vector.");  // shown as it is named, without the unit extension
  EXPECT_EQ(units[2].start, 0x30u);
  EXPECT_EQ(units[2].length, 0x10u);
}

TEST(SplitRowsAtRoutineChanges, AnInlinedRoutineThatBeginsInsideALineGetsARowOfItsOwn) {
  std::vector<SourceRow> rows = {Row(0x1000, 10, "/src/a.cpp"), Row(0x1010, 64, "/src/a.h"),
                                 End(0x1020, "/src/a.h"), Row(0x1030, 3, "/src/b.cpp"),
                                 End(0x1040, "/src/b.cpp")};
  const std::vector<FunctionSymbol> routines = {
      {0x1000, "Outer()"}, {0x1004, "Outer()"}, {0x1010, "Outer()"},
      {0x1013, "Inner()"}, {0x1018, "Outer()"},  // both inside the row at 0x1010
      {0x1024, "Gap()"},                         // no code there: behind the sequence's end
      {0x1030, "Other()"}};
  SplitRowsAtRoutineChanges(rows, routines);
  const std::vector<DebugUnit> units = BuildUnits(rows, routines, kOrigin);
  ASSERT_EQ(units.size(), 3u);
  ASSERT_EQ(units[1].rows.size(), 3u);
  EXPECT_EQ(units[1].rows[1].offset, 0x13u);
  EXPECT_EQ(units[1].rows[1].line, 64);
  EXPECT_EQ(units[1].rows[1].procedure, "Inner");
  EXPECT_EQ(units[1].rows[2].offset, 0x18u);
  EXPECT_EQ(units[1].rows[2].procedure, "Outer");
  EXPECT_EQ(units[2].rows.size(), 1u);
}

TEST(ParseDecodedLines, EachRowTakesTheFileOfItsHeadingOrElseTheOneItShows) {
  const char* listing =
      "CU: /src/embedded_loader.cpp:\n"
      "File name                            Line number    Starting address    View    Stmt\n"
      "embedded_loader.cpp                           79            0x4aefef       1\n"
      "\n"
      "/usr/include/c++/optional:\n"
      "optional                                     317            0x4af034       1\n"
      "optional                                       -            0x4af03b\n"
      "\n"
      // The next sequence has no heading: its rows name their file.
      "std_function.h                               267            0x54cf20               x\n"
      "std_function.h                               285            0x54cf42\n"
      "\n"
      "/very/long/folder/a_source_file_with_a_rather_long_name.cpp:[++]\n"
      "ce_file_with_a_rather_long_name.cpp               4            0x54cf60       1\n"
      "/src/a_b.h:\n"
      "b.h                                            1            0x54cf70\n";
  const std::vector<SourceRow> rows = ParseDecodedLines(listing);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].file, "/src/embedded_loader.cpp");
  EXPECT_EQ(rows[1].file, "/usr/include/c++/optional");
  EXPECT_TRUE(rows[2].end_of_sequence);
  EXPECT_EQ(rows[3].file, "std_function.h");
  EXPECT_EQ(rows[3].line, 267);
  EXPECT_EQ(rows[4].file, "std_function.h");
  EXPECT_EQ(rows[5].file, "/very/long/folder/a_source_file_with_a_rather_long_name.cpp");
  // "b.h" is not the file "a_b.h".
  EXPECT_EQ(rows[6].file, "b.h");
}

TEST(ParseInstructionAddresses, TakesTheAddressOfEachInstructionLine) {
  const char* listing =
      "\nDisassembly of section .text:\n\n00401000 <_main>:\n  401000:\tpush   %ebp\n"
      "  401001:\tmov    %esp,%ebp\n\t...\n";
  EXPECT_EQ(ParseInstructionAddresses(listing), (std::vector<std::uint32_t>{0x401000, 0x401001}));
}

TEST(QualifyProcedures, MembersTakeTheirClassFromTheSymbolOfTheirCode) {
  std::vector<FunctionSymbol> procedures = {{0x1000, "Raise"}, {0x1004, "Twice"}, {0x1020, "Area"}};
  const std::vector<FunctionSymbol> symbols = {
      {0x1000, "(anonymous namespace)::shapes::TRaiser::Raise(int)"},
      {0x1004, "Twice(int)"},
      {0x1018, "shapes::TSquare::Perimeter() const"}};  // inlined into another routine
  QualifyProcedures(procedures, symbols);
  EXPECT_EQ(procedures[0].name, "(anonymous namespace)::shapes::TRaiser::Raise(int)");
  EXPECT_EQ(ProcedureName(procedures[0].name), "(anonymous namespace)::shapes::TRaiser.Raise");
  EXPECT_EQ(procedures[1].name, "Twice");
  EXPECT_EQ(procedures[2].name, "Area");
}

// Parentheses inside template arguments, and operators made of brackets, are no parameter list.
TEST(ProcedureName, KeepsTheNameUpToItsOwnParameterList) {
  const std::pair<std::string_view, std::string_view> kCases[] = {
      {"std::function<void (TObject*)>::function<TForm::Make()::<lambda(TObject*)> >",
       "std::function<void (TObject*)>.function<TForm::Make()::<lambda(TObject*)> >"},
      {"std::pair<int&, const (anonymous namespace)::Step&>::pair(int&)",
       "std::pair<int&, const (anonymous namespace)::Step&>.pair"},
      {"void std::_Destroy<(anonymous namespace)::Group*>((anonymous namespace)::Group*)",
       "std._Destroy<(anonymous namespace)::Group*>"},
      {"TForm::Make()::{lambda(int)#1}::operator()(int) const",
       "TForm::Make()::{lambda(int)#1}.operator()"},
      {"bool operator<(TRect const&, TRect const&)", "operator<"},
      {"TList::operator[](int)", "TList.operator[]"},
      {"Twice(int) [clone .cold]", "Twice"},
      {"ExceptionManager@16", "ExceptionManager"},
      {"operator()", "operator()"},
  };
  for (const auto& [demangled, expected] : kCases) {
    EXPECT_EQ(ProcedureName(demangled), expected) << demangled;
  }
}

}  // namespace
