#include "pe_image.h"

#include "exceptions/core/symbols/byte_reader.h"

namespace {

constexpr size_t kHeaderOffsetField = 0x3C;
constexpr std::uint32_t kPeSignature = 0x00004550;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr size_t kFileHeaderSize = 20;
constexpr size_t kImageBaseField = 28;
constexpr size_t kSectionHeaderSize = 40;
constexpr std::uint32_t kCodeSectionFlag = 0x20;

template <typename Value>
bool ReadAt(std::string_view file, size_t offset, Value& value) {
  if (offset > file.size()) return false;
  ByteReader reader(file.substr(offset));
  return reader.Read(value);
}

}  // namespace

std::optional<PeImage> ReadPeImage(std::string_view file) {
  std::uint32_t header = 0, signature = 0;
  std::uint16_t sections = 0, optional_size = 0, magic = 0;
  PeImage image;
  if (!ReadAt(file, kHeaderOffsetField, header) || !ReadAt(file, header, signature) ||
      signature != kPeSignature || !ReadAt(file, header + 6, sections) ||
      !ReadAt(file, header + 20, optional_size) ||
      !ReadAt(file, header + 4 + kFileHeaderSize, magic) || magic != kPe32Magic ||
      !ReadAt(file, header + 4 + kFileHeaderSize + kImageBaseField, image.image_base))
    return std::nullopt;
  size_t table = header + 4 + kFileHeaderSize + optional_size;
  for (std::uint16_t i = 0; i < sections; ++i, table += kSectionHeaderSize) {
    char name[8];
    std::uint32_t address = 0, raw_size = 0, raw_offset = 0, flags = 0;
    if (!ReadAt(file, table, name) || !ReadAt(file, table + 12, address) ||
        !ReadAt(file, table + 16, raw_size) || !ReadAt(file, table + 20, raw_offset) ||
        !ReadAt(file, table + 36, flags) || raw_offset > file.size() ||
        raw_size > file.size() - raw_offset)
      return std::nullopt;
    if (flags & kCodeSectionFlag)
      image.code_sections.push_back({std::string(name, strnlen(name, sizeof name)), address,
                                     file.substr(raw_offset, raw_size)});
  }
  return image;
}
