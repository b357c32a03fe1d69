#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "archive_reading.h"
#include "exceptions/support/codec/compression.h"
#include "exceptions/support/codec/tgz_writer.h"
#include "host_tools.h"
#include "test_bytes.h"

namespace {

const struct {
  const char* name;
  std::string data;
} kFiles[] = {
    {"Screenshot.png", RandomBytes(70000, 11)},
    {"empty.log", ""},
    {"odd.txt", std::string(513, 'o')},
    {"report.olf", "Date/Time: 2008-03-05\r\nException: EAccessViolation\r\n"},
    // Two names alike in their first hundred characters must not extract over each other.
    {"attachment_with_a_name_far_longer_than_any_tar_header_can_hold_in_its_name_field_"
     "of_one_hundred_characters_1.txt",
     "first"},
    {"attachment_with_a_name_far_longer_than_any_tar_header_can_hold_in_its_name_field_"
     "of_one_hundred_characters_2.txt",
     "second"},
};

std::string Archive() {
  TTGZWriter writer("CompressFiles.tgz");
  for (const auto& file : kFiles) {
    TMemoryStream stream(file.data);
    writer.AddStream(stream, file.name, EncodeDateTime({2008, 3, 5, 9, 4, 3}));
  }
  return writer.ArchiveBytes();
}

TEST(TgzWithHostTools, TarExtractsEveryFileAsItWasAdded) {
  const ScratchFolder folder;
  const std::string archive = folder.Write("CompressFiles.tgz", Archive()).string();
  const std::string out = (folder.Path() / "out").string();

  ASSERT_TRUE(RunCommand("gzip -t " + archive).succeeded);
  const CommandResult extracted =
      RunCommand("mkdir " + out + " && tar --warning=all -xzf " + archive + " -C " + out + " 2>&1");
  ASSERT_TRUE(extracted.succeeded);
  EXPECT_EQ(extracted.output, "") << "tar warns of nothing";
  for (const auto& file : kFiles)
    EXPECT_EQ(ReadHostFile(folder.Path() / "out" / file.name), file.data);

  const CommandResult listing =
      RunCommand("TZ=UTC tar -tvzf " + archive + " --full-time --numeric-owner 2>/dev/null");
  ASSERT_TRUE(listing.succeeded);
  std::istringstream lines(listing.output);
  for (const auto& file : kFiles) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_TRUE(line.starts_with("-rw-r--r-- 0/0 ")) << line;
    EXPECT_TRUE(
        line.ends_with(std::to_string(file.data.size()) + " 2008-03-05 09:04:03 " + file.name))
        << line;
  }
  EXPECT_EQ(RunCommand("gzip -l -N " + archive + " | tail -1 | awk '{print $4}'").output,
            folder.Path().string() + "/CompressFiles.tar\n");
}

TEST(TgzWithHostTools, GunzipReadsWhatGzipWrote) {
  const ScratchFolder folder;
  const std::string content = RandomBytes(20000, 12) + std::string(50000, '-');
  folder.Write("page.html", content);
  for (const char* options : {"-9 -N", "-1 -n"}) {
    ASSERT_TRUE(RunCommand(std::string("gzip -k -f ") + options + " " +
                           (folder.Path() / "page.html").string())
                    .succeeded);
    EXPECT_EQ(Gunzip(ReadHostFile(folder.Path() / "page.html.gz")), content) << options;
  }
}

// Our test's own header maker is what the flag tests rest on: gzip has to agree with it.
TEST(TgzWithHostTools, GzipAcceptsTheForeignHeaderFixture) {
  const ScratchFolder folder;
  const std::string content = "the page\n";
  const std::string zlib_stream = DeflateBuffer(content);
  const std::string deflate = zlib_stream.substr(2, zlib_stream.size() - 6);
  const std::string file =
      folder.Write("page.gz", ForeignGzip(content, deflate, 0x1E, "ab", "page.html", "note"))
          .string();
  const CommandResult unpacked = RunCommand("gzip -d -c " + file);
  EXPECT_TRUE(unpacked.succeeded);
  EXPECT_EQ(unpacked.output, content);
}

}  // namespace
