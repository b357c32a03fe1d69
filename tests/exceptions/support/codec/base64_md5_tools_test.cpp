#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "exceptions/support/codec/base64.h"
#include "exceptions/support/codec/md5.h"
#include "host_tools.h"
#include "test_bytes.h"

namespace {

// Every length up to five MD5 blocks, so that each padding case and each Base64 remainder occurs.
TEST(Base64AndMD5, AgreeWithPythonAtEveryLength) {
  constexpr size_t kLongest = 5 * 64 + 3;
  const ScratchFolder folder;
  for (size_t length = 0; length <= kLongest; ++length)
    folder.Write(std::to_string(length), RandomBytes(length, static_cast<std::uint32_t>(length)));

  const CommandResult python = RunCommand(
      "python3 -c 'import sys, hashlib, base64\n"
      "for n in range(" +
      std::to_string(kLongest + 1) +
      "):\n"
      "  data = open(sys.argv[1] + \"/\" + str(n), \"rb\").read()\n"
      "  print(hashlib.md5(data).hexdigest(), base64.b64encode(data).decode() or \"-\")' " +
      folder.Path().string());
  ASSERT_TRUE(python.succeeded);

  std::istringstream lines(python.output);
  for (size_t length = 0; length <= kLongest; ++length) {
    std::string digest, text;
    ASSERT_TRUE(lines >> digest >> text) << length;
    const std::string bytes = RandomBytes(length, static_cast<std::uint32_t>(length));
    const MD5Digest ours = MD5Buffer(bytes.data(), bytes.size());
    EXPECT_EQ(Hex(ours.data(), ours.size()), digest) << length;
    EXPECT_EQ(TextToBase64(bytes), text == "-" ? "" : text) << length;
  }
}

}  // namespace
