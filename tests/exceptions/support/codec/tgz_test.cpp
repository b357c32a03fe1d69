#include <gtest/gtest.h>

#include <random>
#include <string>

#include "archive_reading.h"
#include "exceptions/support/codec/compression.h"
#include "exceptions/support/codec/crc32.h"
#include "exceptions/support/codec/gzip_file.h"
#include "exceptions/support/codec/tgz_writer.h"
#include "platform/runtime/exception.h"
#include "test_bytes.h"

namespace {

const TDateTime kModified = EncodeDateTime({2008, 3, 5, 9, 4, 3});
constexpr char kModifiedOctal[] = "10763461003";  // 1204707843 seconds since 1970

void Add(TTGZWriter& writer, const std::string& name, const std::string& data,
         TDateTime modified = kModified) {
  TMemoryStream stream(data);
  writer.AddStream(stream, name, modified);
  EXPECT_EQ(stream.Remaining(), 0U);
}

TEST(Crc32, IsTheCheckValueOfGzip) {
  EXPECT_EQ(Crc32Buffer("123456789", 9), 0xCBF43926U);
  EXPECT_EQ(Crc32Buffer("", 0), 0U);
  EXPECT_EQ(Crc32Buffer(nullptr, 5), 0U);
}

TEST(TgzWriter, EntriesArePaddedToWholeBlocks) {
  TTGZWriter writer("C:\\Out\\CompressFiles.tgz");
  const std::string odd = RandomBytes(513, 1), thousand = RandomBytes(1000, 2);
  Add(writer, "empty.txt", "");
  Add(writer, "odd.bin", odd);
  Add(writer, "thousand.bin", thousand);

  const std::string tar = Gunzip(writer.ArchiveBytes());
  ASSERT_EQ(tar.size(), 512 + (512 + 1024) + (512 + 1024) + 2 * 512U);  // and the end blocks
  EXPECT_EQ(tar.substr(512 + 512 + 513, 511), std::string(511, '\0'));
  const auto entries = TarEntries(tar);
  ASSERT_EQ(entries.size(), 3U);
  EXPECT_EQ(entries[1].data, odd);
  EXPECT_EQ(entries[2].data, thousand);
}

TEST(TgzWriter, HeaderFieldsReadAsTarExpectsThem) {
  TTGZWriter writer("a.tgz");
  Add(writer, "thousand.bin", std::string(1000, 'x'));
  const std::string header = TarEntries(Gunzip(writer.ArchiveBytes())).at(0).header;

  EXPECT_EQ(Field(header, 0, 13), std::string("thousand.bin\0", 13));
  EXPECT_EQ(Field(header, 100, 8), std::string("   644 \0", 8)) << "mode";
  EXPECT_EQ(Field(header, 108, 8), std::string("     0 \0", 8)) << "owner";
  EXPECT_EQ(Field(header, 116, 8), std::string("     0 \0", 8)) << "group";
  EXPECT_EQ(Field(header, 124, 12), "       1750 ") << "size";
  EXPECT_EQ(Field(header, 136, 12), std::string(kModifiedOctal) + " ") << "time";
  EXPECT_EQ(header[156], '0');
  EXPECT_EQ(Field(header, 157, 100), std::string(100, '\0'));
  EXPECT_EQ(Field(header, 257, 8), "ustar   ");
  EXPECT_EQ(Field(header, 265, 247), std::string(247, '\0'));

  std::string blanked = header;
  blanked.replace(148, 8, 8, ' ');
  unsigned sum = 0;
  for (const char byte : blanked) sum += static_cast<unsigned char>(byte);
  EXPECT_EQ(Field(header, 148, 8).substr(6), std::string(" \0", 2));
  EXPECT_EQ(std::stoul(Field(header, 148, 6), nullptr, 8), sum) << "checksum";
}

TEST(TgzWriter, LongNamesGoWholeBeforeTheirFileAndEarlyTimesReadAs1970) {
  TTGZWriter writer("a.tgz");
  const std::string long_name(130, 'n');
  Add(writer, long_name, "x", EncodeDateTime({1960, 1, 1}));
  Add(writer, std::string(100, 'h'), "y");  // fits the header as it is
  const std::vector<TarEntry> entries = TarEntries(Gunzip(writer.ArchiveBytes()));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(Field(entries[0].header, 0, 14), std::string("././@LongLink\0", 14));
  EXPECT_EQ(entries[0].header[156], 'L');
  EXPECT_EQ(entries[0].data, long_name + '\0');
  const std::string& header = entries[1].header;
  EXPECT_EQ(header[156], '0');
  EXPECT_EQ(Field(header, 0, 101), long_name.substr(0, 100) + ' ');  // the mode follows at once
  EXPECT_EQ(Field(header, 136, 12), "          0 ");
  EXPECT_EQ(Field(entries[2].header, 0, 100), std::string(100, 'h'));
  EXPECT_EQ(entries[2].header[156], '0');
}

TEST(TgzWriter, GzipHeaderNamesTheTarMember) {
  const struct {
    const char *archive, *member;
  } cases[] = {
      {"C:\\Logs\\CompressFiles.tgz", "CompressFiles.tar"},
      {"CompressFiles_20080305090403.tgz", "CompressFiles_20080305090403.tar"},
      {"D:\\x.y\\noextension", "noextension.tar"},
  };
  for (const auto& expected : cases) {
    const std::string gzip = TTGZWriter(expected.archive).ArchiveBytes();
    const std::string member = std::string(expected.member) + '\0';
    EXPECT_EQ(Hex(gzip.substr(0, 10)), "1f8b0808000000000000");
    EXPECT_EQ(gzip.substr(10, member.size()), member);
    EXPECT_EQ(Gunzip(gzip), std::string(1024, '\0')) << "an empty archive is its end blocks";
  }
}

TEST(GunzipStream, UnderstandsEveryHeaderField) {
  const std::string content = RandomBytes(3000, 3) + std::string(3000, 'z');
  const std::string zlib_stream = DeflateBuffer(content);
  const std::string deflate = zlib_stream.substr(2, zlib_stream.size() - 6);
  for (int flags = 0; flags < 32; flags += 2) {
    const std::string gzip = ForeignGzip(content, deflate, static_cast<std::uint8_t>(flags),
                                         std::string(300, 'e'), "page.html", "made elsewhere");
    EXPECT_EQ(Gunzip(gzip), content) << flags;
  }
}

TEST(GunzipStream, ReadsOneMemberAndStopsBehindIt) {
  TMemoryStream source(GzipBytes("first", "1") + GzipBytes("second", "2")), content;
  GunzipStream(source, content);
  EXPECT_EQ(content.Bytes(), "first");
  GunzipStream(source, content);
  EXPECT_EQ(content.Bytes(), "firstsecond");
  EXPECT_EQ(source.Remaining(), 0U);
}

TEST(GunzipStream, RefusesWhatIsNotAWholeSoundMember) {
  const std::string content = "some content";
  const std::string good = GzipBytes(content, "m");
  auto changed = [&good](size_t offset, char value) {
    std::string bytes = good;
    bytes[offset] = value;
    return bytes;
  };
  const std::string with_bad_header_check = [&] {
    std::string bytes = ForeignGzip(content, good.substr(12, good.size() - 20), 0x02);
    bytes[10] ^= 1;
    return bytes;
  }();
  const struct {
    std::string bytes;
    const char* message;
    bool content_arrives;
  } cases[] = {
      {"", "The data is not in gzip format", false},
      {"plain text, long enough", "The data is not in gzip format", false},
      {changed(2, 7), "The data is not in gzip format", false},       // not deflate
      {changed(3, '\x28'), "The data is not in gzip format", false},  // reserved flag
      {good.substr(0, 9), "The gzip data ends early", false},
      {changed(3, '\x0C'), "The gzip data ends early", false},  // extra field too long
      {with_bad_header_check, "The gzip data is damaged", false},
      {good.substr(0, good.size() - 1), "The gzip data ends early", true},
      {changed(good.size() - 8, good[good.size() - 8] ^ 1), "The gzip data is damaged", true},
      {changed(good.size() - 4, 99), "The gzip data is damaged", true},
  };
  for (const auto& expected : cases) {
    TMemoryStream source(expected.bytes), destination;
    try {
      GunzipStream(source, destination);
      ADD_FAILURE() << expected.message;
    } catch (const EStreamError& error) {
      EXPECT_EQ(error.Message(), expected.message);
    }
    EXPECT_EQ(destination.Bytes(), expected.content_arrives ? content : "") << expected.message;
    EXPECT_EQ(source.Position(), 0U);
  }
}

// Outside data: every cut and random damage ends in the content or in a stream error.
TEST(GunzipStream, SurvivesTruncationAndDamage) {
  const std::string content = RandomBytes(500, 4) + std::string(2000, 'q') + RandomBytes(300, 5);
  const std::string zlib_stream = DeflateBuffer(content);
  const std::string gzip = ForeignGzip(content, zlib_stream.substr(2, zlib_stream.size() - 6), 0x1E,
                                       "xx", "name", "comment");
  for (size_t length = 0; length < gzip.size(); ++length) {
    TMemoryStream source(gzip.substr(0, length)), destination;
    EXPECT_THROW(GunzipStream(source, destination), EStreamError) << length;
    EXPECT_TRUE(content.starts_with(destination.Bytes())) << length;
  }

  std::mt19937 generator(7);
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = gzip;
    for (int changes = 1 + round % 4; changes > 0; --changes)
      damaged[generator() % damaged.size()] = static_cast<char>(generator());
    if (damaged == gzip) continue;
    TMemoryStream source(damaged), destination;
    try {
      GunzipStream(source, destination);
      EXPECT_EQ(destination.Bytes(), content) << "damage in a field that no check covers";
    } catch (const EStreamError&) {
      ++refused;
    }
  }
  EXPECT_GT(refused, 2000);
}

}  // namespace
