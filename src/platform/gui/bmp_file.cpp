#include "platform/gui/bmp_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/runtime/text.h"

namespace {

constexpr std::uint16_t kSignature = 0x4D42;  // "BM"
constexpr size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // OS/2: 16-bit sizes, 3-byte palette entries
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kLargestHeaderSize = 124;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRunLength8 = 1;
constexpr std::uint32_t kRunLength4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
constexpr int kPixelsPerMetre = 3780;  // 96 dots per inch

[[noreturn]] void Invalid(const char* why) {
  throw EInvalidImage(Format("Not a readable BMP file: %s", why));
}

/// Little-endian numbers at checked places of the file.
class Bytes {
 public:
  explicit Bytes(std::string_view file) : file_(file) {}
  size_t Size() const { return file_.size(); }
  template <typename Number>
  Number At(size_t offset) const {
    if (offset > file_.size() || file_.size() - offset < sizeof(Number)) Invalid("it ends early");
    Number value;
    std::memcpy(&value, file_.data() + offset, sizeof value);
    return value;
  }
  const unsigned char* Data(size_t offset) const {
    return reinterpret_cast<const unsigned char*>(file_.data()) + offset;
  }

 private:
  std::string_view file_;
};

/// One colour channel packed into a pixel value.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(std::uint32_t channel_mask) : mask(channel_mask) {
    if (mask == 0) return;
    shift = std::countr_zero(mask);
    bits = std::popcount(mask);
    if (std::popcount(mask >> shift) != bits) Invalid("a colour mask has gaps");
  }
  unsigned Value(std::uint32_t pixel) const {
    if (bits == 0) return 0;
    const std::uint32_t raw = (pixel & mask) >> shift;
    if (bits >= 8) return raw >> (bits - 8);
    const std::uint32_t top = (1u << bits) - 1;
    return (raw * 255 + top / 2) / top;
  }
};

struct Header {
  std::uint32_t size = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative for a top-down picture
  int bits = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t colours_used = 0;
  std::array<std::uint32_t, 3> masks{};
};

Header ReadHeader(const Bytes& file) {
  Header header;
  header.size = file.At<std::uint32_t>(kFileHeaderSize);
  const size_t at = kFileHeaderSize + 4;
  if (header.size == kCoreHeaderSize) {
    header.width = file.At<std::uint16_t>(at);
    header.height = file.At<std::uint16_t>(at + 2);
    header.bits = file.At<std::uint16_t>(at + 6);
    return header;
  }
  if (header.size < kInfoHeaderSize || header.size > kLargestHeaderSize) {
    Invalid("its header has an unknown size");
  }
  header.width = file.At<std::int32_t>(at);
  header.height = file.At<std::int32_t>(at + 4);
  header.bits = file.At<std::uint16_t>(at + 10);
  header.compression = file.At<std::uint32_t>(at + 12);
  header.colours_used = file.At<std::uint32_t>(at + 28);
  if (header.compression == kBitFields || header.compression == kAlphaBitFields) {
    // A plain info header has the masks behind it, the later ones inside.
    const size_t masks = kFileHeaderSize + kInfoHeaderSize;
    for (size_t i = 0; i < header.masks.size(); ++i) {
      header.masks[i] = file.At<std::uint32_t>(masks + 4 * i);
    }
    if (header.size == kInfoHeaderSize) {
      header.size += header.compression == kBitFields ? 12 : 16;
    }
  } else if (header.bits == 16) {
    header.masks = {0x7C00, 0x03E0, 0x001F};
  } else if (header.bits == 32) {
    header.masks = {0xFF0000, 0x00FF00, 0x0000FF};
  }
  return header;
}

void CheckHeader(const Header& header) {
  switch (header.bits) {
    case 4:
    case 8: {
      // Run-length data always fill the picture from the bottom up.
      const std::uint32_t run_length = header.bits == 4 ? kRunLength4 : kRunLength8;
      if (header.compression == run_length && header.height > 0) break;
      if (header.compression != kRgb) Invalid("its pixels are compressed");
      break;
    }
    case 1:
    case 24:
      if (header.compression != kRgb) Invalid("its pixels are compressed");
      break;
    case 16:
    case 32:
      if (header.compression != kRgb && header.compression != kBitFields &&
          header.compression != kAlphaBitFields) {
        Invalid("its pixels are compressed");
      }
      break;
    default:
      Invalid("it has an unknown number of bits per pixel");
  }
  if (header.width <= 0 || header.height == 0) {
    throw EInvalidImage(Format("The BMP file holds no picture: %lld x %lld pixels",
                               static_cast<long long>(header.width),
                               static_cast<long long>(header.height)));
  }
}

std::vector<Rgb> ReadPalette(const Bytes& file, const Header& header) {
  if (header.bits > 8) return {};
  const size_t most = size_t{1} << header.bits;
  size_t count = header.colours_used == 0 ? most : header.colours_used;
  if (count > most) count = most;
  const bool core = header.size == kCoreHeaderSize;
  const size_t entry = core ? 3 : 4;
  const size_t at = kFileHeaderSize + header.size;
  if (at + count * entry > file.Size()) Invalid("it ends inside its colour table");
  std::vector<Rgb> palette(most, kBlack);  // indices beyond the table read as black
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* bgr = file.Data(at + i * entry);
    palette[i] = MakeRgb(bgr[2], bgr[1], bgr[0]);
  }
  return palette;
}

void ReadRow(const unsigned char* row, const Header& header, const std::vector<Rgb>& palette,
             const std::array<Channel, 3>& channels, Rgb* out, int width) {
  switch (header.bits) {
    case 1:
    case 4:
    case 8: {
      const int per_byte = 8 / header.bits;
      const unsigned mask = (1u << header.bits) - 1;
      for (int x = 0; x < width; ++x) {
        const int shift = 8 - header.bits * (x % per_byte + 1);
        out[x] = palette[(row[x / per_byte] >> shift) & mask];
      }
      break;
    }
    case 24:
      for (int x = 0; x < width; ++x, row += 3) out[x] = MakeRgb(row[2], row[1], row[0]);
      break;
    default: {
      const int bytes = header.bits / 8;
      for (int x = 0; x < width; ++x, row += bytes) {
        std::uint32_t value = row[0] | row[1] << 8;
        if (bytes == 4) value |= static_cast<std::uint32_t>(row[2]) << 16 | row[3] << 24;
        out[x] =
            MakeRgb(channels[0].Value(value), channels[1].Value(value), channels[2].Value(value));
      }
    }
  }
}

bool IsRunLength(const Header& header) {
  return header.compression == kRunLength8 || header.compression == kRunLength4;
}

/// Runs and escapes: end of row, end of picture, a jump, or literal indices. With 8 bits a run
/// repeats one palette index; with 4 bits it alternates the two in its byte, high one first, and
/// literal indices come two to a byte. Pixels that no run reaches keep the first colour of the
/// palette.
void ReadRunLength(const Bytes& file, size_t at, int bits, const std::vector<Rgb>& palette,
                   const PixelView& picture) {
  constexpr int kEndOfRow = 0;
  constexpr int kEndOfPicture = 1;
  constexpr int kJump = 2;
  for (int y = 0; y < picture.height; ++y) std::fill_n(picture.Row(y), picture.width, palette[0]);
  int x = 0;
  int row = 0;  // counted from the bottom
  auto put = [&](unsigned index) {
    if (x < picture.width && row < picture.height) {
      picture.At(x, picture.height - 1 - row) = palette[index];
    }
    ++x;
  };
  // The index of the i-th pixel of a run or of literal bytes.
  auto index_of = [bits](unsigned byte, int i) {
    return bits == 8 ? byte : (i % 2 == 0 ? byte >> 4 : byte & 0x0F);
  };
  while (row < picture.height) {
    if (at + 2 > file.Size()) Invalid("it ends inside its pixels");
    const int count = *file.Data(at);
    const int value = *file.Data(at + 1);
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(index_of(value, i));
    } else if (value == kEndOfRow) {
      x = 0;
      ++row;
    } else if (value == kEndOfPicture) {
      return;
    } else if (value == kJump) {
      if (at + 2 > file.Size()) Invalid("it ends inside its pixels");
      x += *file.Data(at);
      row += *file.Data(at + 1);
      at += 2;
    } else {
      const size_t bytes = bits == 8 ? value : (value + 1) / 2;
      if (at + bytes > file.Size()) Invalid("it ends inside its pixels");
      for (int i = 0; i < value; ++i) put(index_of(*file.Data(at + i * bits / 8), i));
      at += bytes + (bytes & 1);  // literal runs are padded to whole words
    }
  }
}

}  // namespace

PixelImage ReadBmp(std::string_view contents) {
  const Bytes file(contents);
  if (contents.empty()) throw EInvalidImage("Not a readable BMP file: it is empty");
  if (contents.size() < kFileHeaderSize || file.At<std::uint16_t>(0) != kSignature) {
    Invalid("it does not start with BM");
  }
  const Header header = ReadHeader(file);
  CheckHeader(header);
  const std::int64_t height = header.height < 0 ? -header.height : header.height;
  CheckImageSize(header.width, height);
  const std::array<Channel, 3> channels{Channel(header.masks[0]), Channel(header.masks[1]),
                                        Channel(header.masks[2])};
  const std::vector<Rgb> palette = ReadPalette(file, header);

  const size_t stride = (static_cast<size_t>(header.width) * header.bits + 31) / 32 * 4;
  const size_t pixels = file.At<std::uint32_t>(10);
  if (pixels < kFileHeaderSize + header.size || pixels > file.Size()) {
    Invalid("its pixels lie outside the file");
  }
  const int width = static_cast<int>(header.width);
  if (IsRunLength(header)) {
    PixelImage picture(width, static_cast<int>(height));
    ReadRunLength(file, pixels, header.bits, palette, picture.View());
    return picture;
  }
  if ((file.Size() - pixels) / stride < static_cast<size_t>(height)) {
    Invalid("it ends inside its pixels");
  }
  PixelImage picture(width, static_cast<int>(height));
  const PixelView view = picture.View();
  for (int y = 0; y < view.height; ++y) {
    const int stored = header.height < 0 ? y : view.height - 1 - y;
    ReadRow(file.Data(pixels + stored * stride), header, palette, channels, view.Row(y), width);
  }
  return picture;
}

std::string WriteBmp(const PixelView& picture) {
  const size_t stride = (static_cast<size_t>(picture.width) * 3 + 3) / 4 * 4;
  const size_t offset = kFileHeaderSize + kInfoHeaderSize;
  const size_t image_size = stride * picture.height;
  std::string file(offset + image_size, '\0');
  auto put = [&](size_t at, auto value) { std::memcpy(file.data() + at, &value, sizeof value); };
  put(0, kSignature);
  put(2, static_cast<std::uint32_t>(file.size()));
  put(10, static_cast<std::uint32_t>(offset));
  put(14, kInfoHeaderSize);
  put(18, static_cast<std::int32_t>(picture.width));
  put(22, static_cast<std::int32_t>(picture.height));
  put(26, std::uint16_t{1});
  put(28, std::uint16_t{24});
  put(30, kRgb);
  put(34, static_cast<std::uint32_t>(image_size));
  put(38, std::int32_t{kPixelsPerMetre});
  put(42, std::int32_t{kPixelsPerMetre});
  for (int y = 0; y < picture.height; ++y) {
    auto* out =
        reinterpret_cast<unsigned char*>(file.data() + offset + (picture.height - 1 - y) * stride);
    const Rgb* row = picture.Row(y);
    for (int x = 0; x < picture.width; ++x) {
      *out++ = static_cast<unsigned char>(BlueOf(row[x]));
      *out++ = static_cast<unsigned char>(GreenOf(row[x]));
      *out++ = static_cast<unsigned char>(RedOf(row[x]));
    }
  }
  return file;
}
