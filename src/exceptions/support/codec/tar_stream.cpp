#include "exceptions/support/codec/tar_stream.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/runtime/exception.h"

namespace {

// Header fields: offset and width.
struct Field {
  size_t offset, width;
};
constexpr Field kName{0, kTarNameLength};
constexpr Field kMode{100, 8};
constexpr Field kOwner{108, 8};
constexpr Field kGroup{116, 8};
constexpr Field kSize{124, 12};
constexpr Field kModified{136, 12};
constexpr Field kChecksum{148, 8};
constexpr size_t kTypeFlagOffset = 156;
constexpr Field kMagic{257, 8};

constexpr char kRegularFile = '0';
// A longer name travels in an entry of its own before its file's, in the form GNU tar reads.
constexpr char kLongName = 'L';
constexpr char kLongNameEntry[] = "././@LongLink";
constexpr char kMagicText[] = "ustar   ";
constexpr std::uint64_t kFileMode = 0644;  // readable by all, writable by the owner

constexpr double kUnixEpoch = 25569;  // 1970-01-01 as a date-time value
constexpr double kSecondsPerDay = 86400;
constexpr double kMillisecondsPerDay = kSecondsPerDay * 1000;

/// The largest value of width - 1 octal digits.
constexpr std::uint64_t OctalLimit(size_t width) {
  return (std::uint64_t{1} << 3 * (width - 1)) - 1;
}

/// width - 1 octal digits, right-aligned, leading zeros shown as blanks except for the last
/// digit; then a blank.
void OctalField(std::uint64_t value, char* block, Field field) {
  char* digits = block + field.offset;
  const size_t count = field.width - 1;
  for (size_t i = count; i-- > 0; value >>= 3) digits[i] = static_cast<char>('0' + (value & 7));
  for (size_t i = 0; i + 1 < count && digits[i] == '0'; ++i) digits[i] = ' ';
  digits[count] = ' ';
}

/// OctalField one byte narrower, then a NUL.
void OctalFieldZ(std::uint64_t value, char* block, Field field) {
  OctalField(value, block, {field.offset, field.width - 1});
  block[field.offset + field.width - 1] = '\0';
}

/// Seconds since 1970; times before it read as 1970. A date-time value is rounded to the
/// millisecond first, so that its binary fraction cannot cost a whole second.
std::uint64_t UnixSeconds(TDateTime time) {
  if (!(time >= kUnixEpoch)) return 0;
  const double milliseconds = std::round((time - kUnixEpoch) * kMillisecondsPerDay);
  const double seconds = std::floor(milliseconds / 1000);
  const auto limit = static_cast<double>(OctalLimit(kModified.width));
  return static_cast<std::uint64_t>(seconds < limit ? seconds : limit);
}

void WriteTarHeader(std::string& tar, std::string_view name, size_t size, TDateTime modified,
                    char type) {
  if (size > OctalLimit(kSize.width)) throw EStreamError("Archive entry too large");

  char block[kTarBlockSize] = {};
  name.copy(block + kName.offset, kName.width);
  OctalFieldZ(kFileMode, block, kMode);
  OctalFieldZ(0, block, kOwner);
  OctalFieldZ(0, block, kGroup);
  OctalField(size, block, kSize);
  OctalField(UnixSeconds(modified), block, kModified);
  block[kTypeFlagOffset] = type;
  std::memcpy(block + kMagic.offset, kMagicText, kMagic.width);

  std::memset(block + kChecksum.offset, ' ', kChecksum.width);
  std::uint64_t sum = 0;
  for (const char byte : block) sum += static_cast<unsigned char>(byte);
  OctalFieldZ(sum, block, kChecksum);
  tar.append(block, sizeof block);
}

void AppendData(std::string& tar, std::string_view data) {
  tar += data;
  const size_t rest = data.size() % kTarBlockSize;
  if (rest != 0) tar.append(kTarBlockSize - rest, '\0');
}

}  // namespace

void AppendTarEntry(std::string& tar, std::string_view name, std::string_view data,
                    TDateTime modified) {
  if (name.size() > kTarNameLength) {
    const std::string long_name = std::string(name) + '\0';
    WriteTarHeader(tar, kLongNameEntry, long_name.size(), modified, kLongName);
    AppendData(tar, long_name);
  }
  WriteTarHeader(tar, name, data.size(), modified, kRegularFile);
  AppendData(tar, data);
}

void AppendTarEnd(std::string& tar) {
  tar.append(kTarEndBlocks * kTarBlockSize, '\0');
}
