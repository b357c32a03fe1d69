#include "exceptions/core/symbols/debug_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

namespace {

// Three units; the first holds two procedures of two classes, with a gap of code between lines.
std::vector<DebugUnit> SampleUnits() {
  DebugUnit capture{"capture_form", 0x100, 0x80, {}};
  capture.rows = {{0x100, 10, "TfCapture.FormCreate"},
                  {0x104, 11, ""},
                  {0x120, 15, ""},
                  {0x140, 40, "TImage.Paint"},
                  {0x150, 38, ""},  // lines may run backwards
                  {0x160, 41, "Free"}};
  DebugUnit header{"image.h", 0x1000, 0x2000, {}};
  header.rows = {{0x1000, 5, "Unit.Routine"}, {0x2FF0, 70000, ""}};
  DebugUnit bare{"vector.", 0x4000, 0x10, {}};  // a header named without extension
  bare.rows = {{0x4000, 7, "push_back"}};
  return {capture, header, bare};
}

/// The answer at an offset; when there is none, a failure and an empty answer.
LineAnswer AnswerAt(std::string_view stream, const DebugNameCodec& codec, std::uint32_t offset) {
  std::optional<LineAnswer> answer = FindLineInfo(stream, codec, offset);
  if (!answer) {
    ADD_FAILURE() << "no line at " << std::hex << offset;
    return {};
  }
  return *std::move(answer);
}

struct Expected {
  std::uint32_t offset;
  std::string unit, class_name, procedure;
  std::int32_t line;
};

TEST(DebugStream, FindsUnitClassProcedureAndLineOfEveryRange) {
  const DebugNameCodec codec(514, "pw", true);
  const std::string stream = WriteDebugStream(SampleUnits(), codec);
  const Expected cases[] = {
      {0x100, "capture_form.cpp", "TfCapture", "FormCreate", 10},
      {0x103, "capture_form.cpp", "TfCapture", "FormCreate", 10},
      {0x104, "capture_form.cpp", "TfCapture", "FormCreate", 11},
      // The last range of a procedure keeps its own class and name.
      {0x13F, "capture_form.cpp", "TfCapture", "FormCreate", 15},
      {0x140, "capture_form.cpp", "TImage", "Paint", 40},
      {0x155, "capture_form.cpp", "TImage", "Paint", 38},
      {0x160, "capture_form.cpp", "", "Free", 41},
      {0x17F, "capture_form.cpp", "", "Free", 41},  // the unit's last byte
      {0x1000, "image.h", "Unit", "Routine", 5},
      {0x2FEF, "image.h", "Unit", "Routine", 5},
      {0x2FF0, "image.h", "Unit", "Routine", 70000},
      {0x4008, "vector", "", "push_back", 7},
  };
  for (const Expected& c : cases) {
    const std::optional<LineAnswer> answer = FindLineInfo(stream, codec, c.offset);
    ASSERT_TRUE(answer) << std::hex << c.offset;
    EXPECT_EQ(answer->unit, c.unit);
    EXPECT_EQ(answer->class_name, c.class_name) << std::hex << c.offset;
    EXPECT_EQ(answer->procedure, c.procedure) << std::hex << c.offset;
    EXPECT_EQ(answer->line, c.line) << std::hex << c.offset;
  }
  for (std::uint32_t outside : {0x0u, 0xFFu, 0x180u, 0x3000u})
    EXPECT_FALSE(FindLineInfo(stream, codec, outside)) << outside;
  EXPECT_TRUE(IsWellFormedDebugStream(stream, codec));
}

TEST(DebugStream, LineOffsetCountsFromTheProcedureThatHoldsTheAddress) {
  const DebugNameCodec codec(514, "", true);
  const std::string stream = WriteDebugStream(SampleUnits(), codec);
  const LineAnswer last_of_first = AnswerAt(stream, codec, 0x13F);
  // First line 10; without a frame at its start the procedure begins on the line before.
  EXPECT_EQ(LineOffsetInProcedure(last_of_first, true), 5);
  EXPECT_EQ(LineOffsetInProcedure(last_of_first, false), 6);
  // A line before the procedure's first gives 0, not a negative offset.
  EXPECT_EQ(LineOffsetInProcedure(AnswerAt(stream, codec, 0x150), true), 0);
}

TEST(DebugStream, EarlyLayoutsAndProtectedNames) {
  for (std::uint16_t version : {400, 405, 499, 500, 514}) {
    const DebugNameCodec codec(version, "", true);
    const std::string stream = WriteDebugStream(SampleUnits(), codec);
    // The whole stream reads back, the long code move of the second unit included.
    EXPECT_TRUE(IsWellFormedDebugStream(stream, codec)) << version;
    EXPECT_EQ(AnswerAt(stream, codec, 0x145).procedure, "Paint") << version;
    EXPECT_EQ(AnswerAt(stream, codec, 0x2FF0).line, 70000) << version;
  }
  const std::string stream = WriteDebugStream(SampleUnits(), DebugNameCodec(514, "right", true));
  const std::optional<LineAnswer> locked =
      FindLineInfo(stream, DebugNameCodec(514, "wrong", false), 0x145);
  ASSERT_TRUE(locked);
  EXPECT_EQ(locked->unit.substr(0, 2), "?p");
  EXPECT_EQ(locked->unit.find(".cpp"), std::string::npos);
  EXPECT_EQ(locked->line, 40);
}

TEST(DebugStream, NamesThatBorrowTheClassOrStartWithAnAt) {
  DebugUnit unit{"u", 0, 30, {{0, 1, "TA.First"}, {10, 2, ".Second"}, {20, 3, "@Hidden"}}};
  const DebugNameCodec codec(514, "", true);
  const std::string stream = WriteDebugStream({unit}, codec);
  EXPECT_EQ(AnswerAt(stream, codec, 15).class_name, "TA");
  EXPECT_EQ(AnswerAt(stream, codec, 15).procedure, "Second");
  EXPECT_EQ(AnswerAt(stream, codec, 25).class_name, "");
  EXPECT_EQ(AnswerAt(stream, codec, 25).procedure, "_Hidden");
}

TEST(DebugStream, WhereUnitsOverlapTheOneStoredFirstHoldsTheCode) {
  // "outer" covers 0..100 and is stored after "inner" (40..60); "empty" holds nothing.
  const std::vector<DebugUnit> units = {
      {"inner", 40, 20, {{40, 7, "Inner"}}},
      {"empty", 50, 0, {}},
      {"outer", 0, 100, {{0, 1, "Outer"}, {45, 2, ""}, {70, 3, ""}}},
      {"late", 90, 20, {{90, 9, "Late"}}},
  };
  const DebugNameCodec codec(514, "", true);
  std::optional<DebugIndex> index = DebugIndex::Read(WriteDebugStream(units, codec), codec);
  ASSERT_TRUE(index);
  const std::pair<std::uint32_t, const char*> cases[] = {
      {0, "outer.cpp"},  {39, "outer.cpp"}, {40, "inner.cpp"}, {50, "inner.cpp"}, {59, "inner.cpp"},
      {60, "outer.cpp"}, {99, "outer.cpp"}, {100, "late.cpp"}, {109, "late.cpp"},
  };
  for (const auto& [offset, unit] : cases) {
    const std::optional<LineAnswer> answer = index->Find(offset);
    ASSERT_TRUE(answer) << offset;
    EXPECT_EQ(answer->unit, unit) << offset;
  }
  // The rows of "outer" go on behind the unit stored before it.
  EXPECT_EQ(index->Find(60)->line, 2);
  EXPECT_EQ(index->Find(75)->line, 3);
  EXPECT_FALSE(index->Find(110));
}

TEST(DebugStream, LongCodeMovesAndUnitsAtTheTopOfTheRange) {
  DebugUnit unit{"big", 0xFFF00000u, 0x100000u, {{0xFFF00000u, 1, "P"}, {0xFFFFFFF0u, 2, ""}}};
  const DebugNameCodec codec(514, "", true);
  const std::string stream = WriteDebugStream({unit}, codec);
  EXPECT_EQ(AnswerAt(stream, codec, 0xFFFFFFEFu).line, 1);
  EXPECT_EQ(AnswerAt(stream, codec, 0xFFFFFFFFu).line, 2);
}

TEST(DebugStream, ATableThatLeavesItsUnitOrTheLineRangeAnswersUpToThere) {
  const DebugNameCodec codec(514, "", true);
  const DebugUnit next{"next", 0x1000, 0x10, {{0x1000, 7, "Q"}}};
  // Rows past the unit's end find nothing there; the unit and the next one are still found.
  const DebugUnit past{"past", 0x100, 0x10, {{0x100, 1, "P"}, {0x108, 2, ""}, {0x200, 3, ""}}};
  std::string stream = WriteDebugStream({past, next}, codec);
  EXPECT_TRUE(IsWellFormedDebugStream(stream, codec));
  EXPECT_EQ(AnswerAt(stream, codec, 0x10F).line, 2);
  EXPECT_FALSE(FindLineInfo(stream, codec, 0x110));
  EXPECT_EQ(AnswerAt(stream, codec, 0x1000).line, 7);

  // A first line so near the top that the third row would pass the largest line: the unit ends
  // where that row begins.
  const DebugUnit high{"high", 0x100, 0x10, {{0x100, 5, "P"}, {0x104, 6, ""}, {0x108, 7, ""}}};
  stream = WriteDebugStream({high, next}, codec);
  constexpr size_t kFirstLineAt = 4 + 1 + 4;  // after the unit count and the name "high"
  constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
  const std::int32_t first_line = kTop - 1;
  std::memcpy(stream.data() + kFirstLineAt, &first_line, sizeof first_line);
  EXPECT_EQ(AnswerAt(stream, codec, 0x103).line, kTop - 1);
  EXPECT_EQ(AnswerAt(stream, codec, 0x107).line, kTop);
  EXPECT_FALSE(FindLineInfo(stream, codec, 0x108));
  EXPECT_EQ(AnswerAt(stream, codec, 0x1000).line, 7);
}

TEST(DebugStream, DamageEndsTheLookupWithoutReadingBeyondTheData) {
  const DebugNameCodec codec(514, "pw", true);
  const std::string stream = WriteDebugStream(SampleUnits(), codec);
  for (size_t cut = 0; cut < stream.size(); ++cut) {
    const std::string_view part = std::string_view(stream).substr(0, cut);
    EXPECT_FALSE(IsWellFormedDebugStream(part, codec)) << cut;
    FindLineInfo(part, codec, 0x2FF0);
  }
  std::mt19937 random(20240611);
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = stream;
    for (int flips = 1 + round % 4; flips > 0; --flips)
      damaged[random() % damaged.size()] = static_cast<char>(random());
    IsWellFormedDebugStream(damaged, codec);
    for (std::uint32_t offset : {0x100u, 0x150u, 0x17Fu, 0x2FF0u}) {
      const std::optional<LineAnswer> answer = FindLineInfo(damaged, codec, offset);
      if (answer) {
        EXPECT_LE(answer->procedure.size(), kMaxDebugNameLength);
      }
    }
  }
}

bool operator==(const LineAnswer& a, const LineAnswer& b) {
  return a.unit == b.unit && a.class_name == b.class_name && a.procedure == b.procedure &&
         a.line == b.line && a.procedure_start == b.procedure_start &&
         a.procedure_first_line == b.procedure_first_line;
}

TEST(DebugStream, AUnitReadOnItsFirstLookupAnswersAsTheWholeStreamDoes) {
  const DebugNameCodec codec(514, "pw", true);
  const std::string stream = WriteDebugStream(SampleUnits(), codec);
  std::optional<DebugIndex> index = DebugIndex::Read(stream, codec);
  ASSERT_TRUE(index);
  // From the top down, so that the second unit is read before the first.
  for (std::uint32_t offset = 0x3100; offset-- > 0;) {
    const std::optional<LineAnswer> lazy = index->Find(offset),
                                    whole = FindLineInfo(stream, codec, offset);
    ASSERT_EQ(lazy.has_value(), whole.has_value()) << offset;
    if (lazy) {
      EXPECT_TRUE(*lazy == *whole) << offset;
    }
  }
}

TEST(DebugStream, AUnitShorterThanItsTableAnswersOnlyInsideItAndTheOthersStillAnswer) {
  const DebugNameCodec codec(514, "", true);
  std::string stream = WriteDebugStream(SampleUnits(), codec);
  // The first unit's length, after the unit count, its name, first line and start: shortened,
  // its line table walks out of its range.
  const size_t length_at = 4 + 1 + std::string_view("capture_form").size() + 8;
  const std::uint32_t shorter = 0x10;
  std::memcpy(stream.data() + length_at, &shorter, sizeof shorter);
  std::optional<DebugIndex> index = DebugIndex::Read(stream, codec);
  ASSERT_TRUE(index);
  EXPECT_FALSE(index->Find(0x110));
  const std::optional<LineAnswer> answer = index->Find(0x2FF0);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->unit, "image.h");
  EXPECT_EQ(answer->line, 70000);
  const std::optional<LineAnswer> inside = index->Find(0x104);  // read after the other unit
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->line, 11);
  EXPECT_FALSE(index->Find(0x120));
}

TEST(DebugStream, CountsThatPromiseMoreThanTheDataHoldsFail) {
  const DebugNameCodec codec(514, "", true);
  std::string stream = WriteDebugStream(SampleUnits(), codec);
  stream[0] = '\x7F';  // unit count 127 for two records
  EXPECT_FALSE(IsWellFormedDebugStream(stream, codec));
  stream[0] = '\xFF';
  stream[3] = '\xFF';  // negative
  EXPECT_FALSE(IsWellFormedDebugStream(stream, codec));
  EXPECT_FALSE(FindLineInfo(stream, codec, 0x100));
}

}  // namespace
