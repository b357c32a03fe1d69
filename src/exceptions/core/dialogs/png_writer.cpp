#include "exceptions/core/dialogs/png_writer.h"

#include <zlib.h>

#include <array>
#include <string>
#include <vector>

#include "exceptions/support/codec/compression.h"

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1A\n";
constexpr int kLevel = 9;
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kPaletteColourType = 3;
constexpr std::uint8_t kNoFilter = 0;

const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> made{};
    for (std::uint32_t n = 0; n < made.size(); ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      made[n] = c;
    }
    return made;
  }();
  return table;
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void WriteChunk(TStream& stream, const char (&type)[5], std::string_view data) {
  std::string chunk;
  chunk.reserve(data.size() + 12);
  AppendBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.append(type, 4);
  chunk += data;
  const std::uint32_t crc = ~PngChunkCrc(0xFFFFFFFFu, chunk.data() + 4, data.size() + 4);
  AppendBigEndian(chunk, crc);
  stream.Write(chunk);
}

std::string HeaderData(std::uint32_t width, std::uint32_t height) {
  std::string data;
  AppendBigEndian(data, width);
  AppendBigEndian(data, height);
  data += static_cast<char>(kBitDepth);
  data += static_cast<char>(kPaletteColourType);
  data.append(3, '\0');  // compression, filter, interlace
  return data;
}

std::string PaletteData(const Palette256& palette) {
  std::string data;
  for (const PaletteEntry& entry : palette) {
    data += static_cast<char>(entry.red);
    data += static_cast<char>(entry.green);
    data += static_cast<char>(entry.blue);
  }
  return data;
}

/// Feeds zlib and writes its output as image-data chunks, each full one of kPngIdatSize bytes.
class IdatWriter {
 public:
  explicit IdatWriter(TStream& stream) : stream_(stream), buffer_(kPngIdatSize) {
    ZCheck(deflateInit(&z_, kLevel));
    Restart();
  }
  IdatWriter(const IdatWriter&) = delete;
  IdatWriter& operator=(const IdatWriter&) = delete;
  ~IdatWriter() { deflateEnd(&z_); }

  void Compress(const std::uint8_t* bytes, size_t count) {
    z_.next_in = const_cast<Bytef*>(bytes);
    z_.avail_in = static_cast<uInt>(count);
    while (z_.avail_in > 0) {
      ZCheck(deflate(&z_, Z_NO_FLUSH));
      if (z_.avail_out == 0) Flush();
    }
  }

  void Finish() {
    z_.next_in = nullptr;
    z_.avail_in = 0;
    for (;;) {
      const int result = ZCheck(deflate(&z_, Z_FINISH));
      if (z_.avail_out == 0) Flush();
      if (result == Z_STREAM_END) break;
    }
    if (z_.avail_out < buffer_.size()) Flush();
  }

 private:
  void Flush() {
    const size_t used = buffer_.size() - z_.avail_out;
    WriteChunk(stream_, "IDAT", {reinterpret_cast<const char*>(buffer_.data()), used});
    Restart();
  }
  void Restart() {
    z_.next_out = buffer_.data();
    z_.avail_out = static_cast<uInt>(buffer_.size());
  }

  TStream& stream_;
  std::vector<Bytef> buffer_;
  z_stream z_{};
};

}  // namespace

std::uint32_t PngChunkCrc(std::uint32_t crc, const void* bytes, size_t count) {
  const auto& table = CrcTable();
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  for (size_t i = 0; i < count; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

void WritePng(std::uint32_t width, std::uint32_t height, const Palette256& palette,
              FunctionRef<const std::uint8_t*(std::uint32_t row)> row, TStream& stream) {
  stream.Write({kSignature, sizeof kSignature - 1});
  WriteChunk(stream, "IHDR", HeaderData(width, height));
  WriteChunk(stream, "PLTE", PaletteData(palette));
  {
    IdatWriter idat(stream);
    for (std::uint32_t y = 0; y < height; ++y) {
      idat.Compress(&kNoFilter, 1);
      idat.Compress(row(y), width);
    }
    idat.Finish();
  }
  WriteChunk(stream, "IEND", {});
}
