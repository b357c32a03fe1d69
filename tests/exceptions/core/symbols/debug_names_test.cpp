#include "exceptions/core/symbols/debug_names.h"

#include <gtest/gtest.h>

#include "exceptions/core/symbols/byte_reader.h"
#include "exceptions/core/symbols/line_steps.h"
#include "exceptions/support/codec/base64.h"

namespace {

TEST(LineSteps, EveryFormReadsBackWhatWasWrittenInTheSmallestSize) {
  struct Case {
    LineStep step;
    size_t size;
  };
  const Case cases[] = {
      {{1, 1, false}, 1},     {{4, 32, false}, 1},
      {{5, 32, false}, 2},    {{1, 1, true}, 1},
      {{8, 8, true}, 1},      {{8, 9, true}, 2},
      {{32, 128, false}, 2},  {{33, 1, false}, 4},
      {{1, 129, true}, 4},    {{0, 0, false}, 4},
      {{-1, 0, true}, 4},     {{-32768, 4095, false}, 4},
      {{32767, 1, false}, 4}, {{-1, 0xFFF, false}, 8},  // would read as the escape mark
      {{7, 0x1000, true}, 8}, {{-5, kMaxCodeDelta, false}, 8},
  };
  for (const Case& c : cases) {
    std::string bytes;
    WriteLineStep(bytes, c.step);
    EXPECT_EQ(bytes.size(), c.size) << c.step.line_delta << " " << c.step.code_delta;
    ByteReader reader(bytes);
    LineStep read;
    ASSERT_TRUE(ReadLineStep(reader, 514, read));
    EXPECT_EQ(read.line_delta, c.step.line_delta);
    EXPECT_EQ(read.code_delta, c.step.code_delta);
    EXPECT_EQ(read.name_follows, c.step.name_follows);
    EXPECT_EQ(reader.Remaining(), 0u);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      ByteReader short_reader(std::string_view(bytes).substr(0, cut));
      EXPECT_FALSE(ReadLineStep(short_reader, 514, read)) << cut;
    }
  }
}

TEST(LineSteps, EarlyLayoutsTakeTheEscapeMarkAsAnOrdinaryEntry) {
  std::string bytes;
  WriteLineStep(bytes, {-1, 0xFFF, false});
  ByteReader reader(bytes);
  LineStep read;
  ASSERT_TRUE(ReadLineStep(reader, 422, read));
  EXPECT_EQ(read.line_delta, -1);
  EXPECT_EQ(read.code_delta, 0xFFFu);
  EXPECT_EQ(reader.Remaining(), 4u);
}

TEST(DebugNames, RoundTripInEveryLayout) {
  const std::string long_name = std::string(100, 'a') + "." + std::string(100, 'b');
  for (std::uint16_t version : {400, 450, 501, 502, 514}) {
    for (const std::string& name :
         {std::string(), std::string("Main"), std::string("TForm.Click"), long_name}) {
      const DebugNameCodec codec(version, "secret", true);
      std::string bytes;
      codec.Write(bytes, name);
      ByteReader reader(bytes);
      EXPECT_EQ(codec.Read(reader), name) << version;
      EXPECT_EQ(reader.Remaining(), 0u);
      if (version >= 500 && !name.empty()) {
        EXPECT_EQ(bytes.find("Main"), std::string::npos);
      }
    }
  }
}

TEST(DebugNames, LongNamesAreCutToWhatTheLayoutHolds) {
  const DebugNameCodec codec(514, "", true);
  std::string bytes;
  codec.Write(bytes, std::string(300, 'x'));
  ByteReader reader(bytes);
  EXPECT_EQ(codec.Read(reader), std::string(127, 'x'));
}

// A class name too long to be stored is cut, and its procedure's name stays whole.
TEST(DebugNames, ACutClassNameKeepsItsProcedure) {
  const DebugNameCodec codec(514, "", true);
  for (const size_t class_length : {200, 300}) {
    std::string bytes;
    codec.Write(bytes, std::string(class_length, 'c') + "._M_invoke");
    ByteReader reader(bytes);
    const std::optional<std::string> name = codec.Read(reader);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->substr(0, 127), std::string(127, 'c'));
    EXPECT_TRUE(name->ends_with("c._M_invoke")) << *name;
    EXPECT_LE(name->size(), kMaxDebugNameLength);
  }
}

TEST(DebugNames, WithoutTheRightPasswordNamesShowTheirStoredBytes) {
  const DebugNameCodec writer(514, "right", true);
  std::string bytes;
  writer.Write(bytes, "Secret");
  const DebugNameCodec reader_codec(514, "wrong", false);
  ByteReader reader(bytes);
  EXPECT_EQ(reader_codec.Read(reader), "?" + BufferToBase64(bytes.data() + 1, 6));

  // A long qualified name grows as Base64: it is cut, not taken for damage.
  std::string qualified;
  writer.Write(qualified, std::string(120, 'c') + "." + std::string(120, 'p'));
  ByteReader qualified_reader(qualified);
  const std::optional<std::string> shown = reader_codec.Read(qualified_reader);
  ASSERT_TRUE(shown);
  const std::string& shown_name =
      *shown;  // NOLINT(bugprone-unchecked-optional-access): asserted above
  EXPECT_EQ(shown_name.size(), kMaxDebugNameLength);
  EXPECT_EQ(shown_name.front(), '?');

  std::string empty;
  writer.Write(empty, "");
  ByteReader empty_reader(empty);
  EXPECT_EQ(reader_codec.Read(empty_reader), "");
}

TEST(DebugNames, AQualifiedNameOfMoreThanTheLimitIsCutAndReadToItsEnd) {
  const DebugNameCodec codec(514, "", true);
  std::string bytes;
  for (const char part : {'a', 'b'}) {
    const size_t at = bytes.size();
    codec.Write(bytes, std::string(0x7F, part));
    bytes[at] = static_cast<char>(bytes[at] | 0x80);  // another part follows
  }
  codec.Write(bytes, "cc");
  codec.Write(bytes, "next");
  ByteReader reader(bytes);
  EXPECT_EQ(codec.Read(reader), std::string(0x7F, 'a') + "." + std::string(0x7F, 'b'));
  EXPECT_EQ(codec.Read(reader), "next");
}

TEST(DebugNames, AnEndlessChainOfQualifiedPartsFails) {
  const DebugNameCodec codec(514, "", true);
  // Every part says that another follows: the chain runs past the data and the read fails.
  std::string bytes(1000, '\x80');
  ByteReader reader(bytes);
  EXPECT_EQ(codec.Read(reader), std::nullopt);
  // Cut in the middle of a part.
  std::string cut =
      "\x85"
      "ab";
  ByteReader cut_reader(cut);
  EXPECT_EQ(codec.Read(cut_reader), std::nullopt);
}

}  // namespace
