#include <gtest/gtest.h>

#include <random>
#include <string>

#include "exceptions/support/options/module_options.h"
#include "platform/runtime/exception.h"
#include "stream_builder.h"

using namespace std::string_literals;

namespace {

constexpr std::uint16_t kLayouts[] = {400, 401, 403, 420, 421, 422, 450, 499, 500, 514};

std::string Saved(const TOstrelModuleOptions& options) {
  TMemoryStream stream;
  options.SaveToStream(stream);
  return stream.Bytes();
}

/// Options with a filter, so that every kind of field is in the stream.
std::string SampleStream() {
  TOstrelModuleOptions options("prog.exe", false);
  options.FilterClassNames().Add("EAccessViolation");
  options.FilterMessages().Add("Not reported.");
  options.SetSmtpServer("smtp.example.org");
  return Saved(options);
}

/// Loads `bytes`, which must either work or fail with EStreamError and leave the options alone.
/// Returns whether it worked.
bool LoadsOrFailsCleanly(const std::string& bytes, std::uint16_t version) {
  TOstrelModuleOptions options("prog.exe", false);
  options.SetMailSubject("unchanged");
  const std::string before = Saved(options);
  TMemoryStream stream(bytes);
  try {
    options.LoadFromStream(stream, version);
    return true;
  } catch (const EStreamError&) {
    EXPECT_EQ(Saved(options), before) << "layout " << version << ", " << bytes.size() << " bytes";
    return false;
  }
}

TEST(StreamDamage, EveryTruncationFailsCleanly) {
  const std::string whole = SampleStream();
  for (std::uint16_t version : kLayouts) {
    for (size_t length = 0; length < whole.size(); ++length) {
      const bool loaded = LoadsOrFailsCleanly(whole.substr(0, length), version);
      if (version >= 500) {
        EXPECT_FALSE(loaded) << length;
      }
    }
  }
  EXPECT_TRUE(LoadsOrFailsCleanly(whole, kOptionsLayoutVersion));
}

TEST(StreamDamage, SeededMutationsLoadOrFailCleanly) {
  const std::string whole = SampleStream();
  std::mt19937 random(20240501);
  std::uniform_int_distribution<size_t> position(0, whole.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> changes(1, 8);
  int loaded = 0;
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string mutated = whole;
    for (int i = changes(random); i > 0; --i)
      mutated[position(random)] = static_cast<char>(byte(random));
    const std::uint16_t version = kLayouts[round % std::size(kLayouts)];
    (LoadsOrFailsCleanly(mutated, version) ? loaded : refused)++;
  }
  // Both ways out must have been taken, or the mutations tested little.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

TEST(StreamDamage, CountsOutOfRangeAreNamedInTheError) {
  const struct {
    std::int64_t count;
    const char* message;
  } cases[] = {
      {-1, "The options stream holds a count of -1, with 5 bytes left"},
      {0x7FFFFFFF, "The options stream holds a count of 2147483647, with 5 bytes left"},
      {6, "The options stream holds a count of 6, with 5 bytes left"},
  };
  for (const auto& c : cases) {
    // A layout-400 stream whose first text, the mail recipients, has that count.
    StreamBuilder stream;
    stream.Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Long(1).Long(1).Long(c.count);
    stream.Raw("12345");
    TMemoryStream bytes(stream.Bytes());
    TOstrelModuleOptions options("prog.exe", false);
    try {
      options.LoadFromStream(bytes, 400);
      ADD_FAILURE() << "no error for " << c.count;
    } catch (const EStreamError& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
  }
}

TEST(StreamDamage, AFilterCountBeyondTheStreamIsRefusedBeforeAnyAllocation) {
  StreamBuilder stream;
  stream.Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Long(1).Long(1);
  stream.Text("").Text("").Byte(0).Raw("\0\0\0\0"s).Byte(0).Text("");
  stream.Long(0x10000000);  // pairs of at least 8 bytes each
  stream.Raw(std::string(64, '\0'));
  TMemoryStream bytes(stream.Bytes());
  TOstrelModuleOptions options("prog.exe", false);
  EXPECT_THROW(options.LoadFromStream(bytes, 400), EStreamError);
  EXPECT_EQ(options.FilterClassNames().Count(), 0U);
}

}  // namespace
