#include "exceptions/core/symbols/embedded_data.h"

#include <gtest/gtest.h>

#include <random>

#include "exceptions/core/symbols/byte_reader.h"
#include "exceptions/core/symbols/symbol_table.h"
#include "exceptions/support/codec/compression.h"

namespace {

// Stands in for the options reader: a count and that many bytes. It fails on a cut stream, as
// the real one does.
std::optional<size_t> ReadCountedOptions(std::string_view bytes, std::uint16_t) {
  ByteReader reader(bytes);
  size_t count = 0;
  if (!reader.Count(count)) return std::nullopt;
  return 4 + count;
}

EmbeddedData Sample(std::uint16_t version) {
  EmbeddedData data;
  data.version = version;
  data.date = {1, 2, 3, 4, 5, 6, 7, 8};
  AppendCounted(data.options, "options of the module");
  if (version >= kProtectedDataLayout) {
    AppendSymbolEntry(data.symbol_table, {3, 0x1234});
    AppendSymbolEntry(data.symbol_table, {7, 0x5678});
  }
  data.debug_information = std::string("debug\0information", 17);
  return data;
}

void ExpectSame(const EmbeddedData& read, const EmbeddedData& written) {
  EXPECT_EQ(read.version, written.version);
  EXPECT_EQ(read.date, written.date);
  EXPECT_EQ(read.options, written.options);
  EXPECT_EQ(read.symbol_table, written.symbol_table);
  EXPECT_EQ(read.debug_information, written.debug_information);
}

constexpr std::uint16_t kLayouts[] = {400, 449, 450, 499, 500, 514};

TEST(EmbeddedData, EveryLayoutReadsBackWhatWasWritten) {
  for (std::uint16_t version : kLayouts) {
    const EmbeddedData written = Sample(version);
    const std::string resource = BuildEmbeddedResource(written, "pw");
    const std::optional<EmbeddedData> read =
        ParseEmbeddedResource(resource, ReadCountedOptions, true);
    ASSERT_TRUE(read) << version;
    ExpectSame(*read, written);
    EXPECT_EQ(PasswordCheckPasses(read->password_check, "pw"), version >= kProtectedDataLayout);
    EXPECT_FALSE(PasswordCheckPasses(read->password_check, ""));
  }
}

TEST(EmbeddedData, AnEmptyPasswordIsAPasswordLikeAnyOther) {
  const std::string resource = BuildEmbeddedResource(Sample(514), "");
  const std::optional<EmbeddedData> read =
      ParseEmbeddedResource(resource, ReadCountedOptions, true);
  ASSERT_TRUE(read);
  const EmbeddedData& data = *read;  // NOLINT(bugprone-unchecked-optional-access): asserted above
  EXPECT_TRUE(PasswordCheckPasses(data.password_check, ""));
  EXPECT_FALSE(PasswordCheckPasses(data.password_check, " "));
}

TEST(EmbeddedData, WithoutDebugInformationTheOptionsStillLoad) {
  std::string resource = BuildEmbeddedResource(Sample(514), "");
  // Even a damaged debug block does not matter when it is not read.
  resource.resize(resource.size() - kPasswordCheckSize - 1);
  const std::optional<EmbeddedData> read =
      ParseEmbeddedResource(resource, ReadCountedOptions, false);
  ASSERT_TRUE(read);
  const EmbeddedData& data = *read;  // NOLINT(bugprone-unchecked-optional-access): asserted above
  EXPECT_EQ(data.options, Sample(514).options);
  EXPECT_FALSE(data.debug_information);
  EXPECT_FALSE(ParseEmbeddedResource(resource, ReadCountedOptions, true));
}

TEST(EmbeddedData, AWrongCheckValueOfACompressedBlockIsNoDamage) {
  for (std::uint16_t version : {kPackedDataLayout, kCurrentDataLayout}) {
    const EmbeddedData written = Sample(version);
    std::string resource = BuildEmbeddedResource(written, "pw");
    resource.back() ^= 0x55;  // the Adler-32 that ends the last block
    const std::optional<EmbeddedData> read =
        ParseEmbeddedResource(resource, ReadCountedOptions, true);
    ASSERT_TRUE(read) << version;
    ExpectSame(*read, written);  // NOLINT(bugprone-unchecked-optional-access): asserted above
  }
}

TEST(EmbeddedData, TheTrailerReadsBackWhatWasWritten) {
  const EmbeddedData written = Sample(514);
  const std::string file = "MZ module bytes" + BuildDataTrailer(written);
  const std::optional<size_t> size =
      TrailerDataSize(std::string_view(file).substr(file.size() - kTrailerTailSize));
  ASSERT_TRUE(size);
  const size_t data_size = *size;  // NOLINT(bugprone-unchecked-optional-access): asserted above
  ASSERT_LE(data_size + kTrailerTailSize, file.size());
  const std::optional<EmbeddedData> read = ParseTrailerData(
      std::string_view(file).substr(file.size() - kTrailerTailSize - data_size, data_size),
      ReadCountedOptions, true);
  ASSERT_TRUE(read);
  EmbeddedData expected = written;
  expected.symbol_table.clear();
  ExpectSame(*read, expected);  // NOLINT(bugprone-unchecked-optional-access): asserted above
  EXPECT_FALSE(TrailerDataSize("12345678"));
}

TEST(EmbeddedData, CutResourcesFailAtEveryLength) {
  for (std::uint16_t version : kLayouts) {
    const std::string resource = BuildEmbeddedResource(Sample(version), "pw");
    for (size_t cut = 0; cut < resource.size(); ++cut)
      EXPECT_FALSE(ParseEmbeddedResource(resource.substr(0, cut), ReadCountedOptions, true))
          << version << " cut at " << cut;
    const std::string trailer = BuildDataTrailer(Sample(version));
    const std::string body = trailer.substr(0, trailer.size() - kTrailerTailSize);
    for (size_t cut = 0; cut < body.size(); ++cut)
      EXPECT_FALSE(ParseTrailerData(body.substr(0, cut), ReadCountedOptions, true)) << cut;
  }
}

std::string Header(std::uint16_t version, std::uint32_t magic = kEmbeddedDataMagic) {
  std::string header;
  AppendValue(header, magic);
  AppendValue(header, version);
  AppendValue(header, BuildDate{});
  return header;
}

std::string Counted(std::string_view bytes) {
  std::string counted;
  AppendCounted(counted, bytes);
  return counted;
}

std::string Int32(std::int32_t value) {
  std::string bytes;
  AppendValue(bytes, value);
  return bytes;
}

TEST(EmbeddedData, DamagedResourcesFail) {
  const std::string options = Counted("options");
  const std::string check(kPasswordCheckSize, 'c');
  const std::string debug = DeflateBuffer(Counted("debug information"));
  // A protected resource whose parts are given; each case damages one.
  const auto resource = [&](const std::string& symbols, const std::string& packed_options,
                            const std::string& debug_block) {
    return Header(514) + symbols + packed_options + check + debug_block;
  };
  const std::string sound = resource(Counted(""), Counted(DeflateBuffer(options)), debug);
  ASSERT_TRUE(ParseEmbeddedResource(sound, ReadCountedOptions, true));
  const struct {
    const char* damage;
    std::string resource;
  } cases[] = {
      {"wrong magic", Header(514, kEmbeddedDataMagic + 1) + sound.substr(kDataHeaderSize)},
      {"negative symbol table size", resource(Int32(-1), Counted(DeflateBuffer(options)), debug)},
      {"options not compressed", resource(Counted(""), Counted(options), debug)},
      {"options that inflate to nothing", resource(Counted(""), Counted(DeflateBuffer("")), debug)},
      {"options cut inside their block",
       resource(Counted(""), Counted(DeflateBuffer(options.substr(0, 6))), debug)},
      {"debug information not compressed",
       resource(Counted(""), Counted(DeflateBuffer(options)), Counted("debug"))},
      {"debug size beyond its block", resource(Counted(""), Counted(DeflateBuffer(options)),
                                               DeflateBuffer(Int32(1000) + "debug"))},
      {"negative debug size",
       resource(Counted(""), Counted(DeflateBuffer(options)), DeflateBuffer(Int32(-5) + "debug"))},
      {"packed body not compressed", Header(450) + options + Counted("debug")},
      {"plain body with a debug size beyond it", Header(400) + options + Int32(1 << 30)},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(ParseEmbeddedResource(c.resource, ReadCountedOptions, true)) << c.damage;
}

TEST(EmbeddedData, RandomDamageNeverReadsOutsideTheData) {
  std::mt19937 random(514);
  for (std::uint16_t version : kLayouts) {
    const std::string resource = BuildEmbeddedResource(Sample(version), "pw");
    for (int round = 0; round < 2000; ++round) {
      std::string damaged = resource;
      for (int flips = 1 + round % 3; flips > 0; --flips)
        damaged[random() % damaged.size()] = static_cast<char>(random());
      if (const auto read = ParseEmbeddedResource(damaged, ReadCountedOptions, true)) {
        EXPECT_LE(read->debug_information->size(), damaged.size() * 1100);
      }
      ParseTrailerData(damaged, ReadCountedOptions, true);
    }
  }
}

TEST(SymbolTable, FindsTheFirstEntryOfAnIdAndNeverId255) {
  std::string table;
  AppendSymbolEntry(table, {1, 0x10});
  AppendSymbolEntry(table, {255, 0x20});
  AppendSymbolEntry(table, {2, 0x30});
  AppendSymbolEntry(table, {2, 0x40});
  EXPECT_EQ(FindSymbolOffset(table, 1), 0x10u);
  EXPECT_EQ(FindSymbolOffset(table, 2), 0x30u);
  EXPECT_EQ(FindSymbolOffset(table, 3), std::nullopt);
  EXPECT_EQ(FindSymbolOffset(table, 255), std::nullopt);
  // An entry cut short is not read.
  EXPECT_EQ(FindSymbolOffset(table.substr(0, 3 * kSymbolEntrySize - 1), 2), std::nullopt);
}

}  // namespace
