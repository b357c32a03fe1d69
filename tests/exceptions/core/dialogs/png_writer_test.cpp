#include "exceptions/core/dialogs/png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Picture {
  std::uint32_t width;
  std::uint32_t height;
  std::vector<std::uint8_t> indices;  // top row first
  Palette256 palette{};
};

std::string WriteToString(const Picture& picture) {
  TMemoryStream stream;
  WritePng(
      picture.width, picture.height, picture.palette,
      [&](std::uint32_t row) { return &picture.indices[row * picture.width]; }, stream);
  return stream.Bytes();
}

std::string TempPath(const char* name) {
  return std::string(testing::TempDir()) + "/" + std::to_string(getpid()) + "_" + name;
}

void SaveFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

/// The same picture as a plain 24-bit file, for ImageMagick to compare with.
void SavePpm(const std::string& path, const Picture& picture) {
  std::string bytes =
      "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
  for (std::uint8_t index : picture.indices) {
    bytes += static_cast<char>(picture.palette[index].red);
    bytes += static_cast<char>(picture.palette[index].green);
    bytes += static_cast<char>(picture.palette[index].blue);
  }
  SaveFile(path, bytes);
}

int RunTool(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

std::uint32_t BigEndian(const std::string& bytes, size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

struct Chunk {
  std::string type;
  std::uint32_t length;
};

std::vector<Chunk> Chunks(const std::string& png) {
  std::vector<Chunk> chunks;
  for (size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = BigEndian(png, at);
    chunks.push_back({png.substr(at + 4, 4), length});
    at += 12 + length;
  }
  return chunks;
}

}  // namespace

TEST(PngWriter, ChunkCrcIsPngs) {
  EXPECT_EQ(~PngChunkCrc(0xFFFFFFFFu, "IEND", 4), 0xAE426082u);
}

TEST(PngWriter, OutsideToolsReadBackThePicture) {
  // Odd width, and a one-pixel-wide picture, as a one-pixel-wide capture has.
  for (std::uint32_t width : {1u, 37u}) {
    Picture picture{width, 23, {}, {}};
    for (int i = 0; i < 256; ++i) picture.palette[i] = {std::uint8_t(i), std::uint8_t(255 - i), 7};
    for (std::uint32_t y = 0; y < picture.height; ++y) {
      for (std::uint32_t x = 0; x < width; ++x) picture.indices.push_back((x * 7 + y * 3) & 0xFF);
    }
    const std::string png = TempPath("picture.png"), ppm = TempPath("picture.ppm");
    SaveFile(png, WriteToString(picture));
    SavePpm(ppm, picture);
    EXPECT_EQ(RunTool("pngcheck -q '" + png + "'"), 0) << width;
    std::string compare = "compare -metric AE '";
    compare.append(png).append("' '").append(ppm).append("' null:");
    EXPECT_EQ(RunTool(compare), 0) << width;
    std::remove(png.c_str());
    std::remove(ppm.c_str());
  }
}

TEST(PngWriter, ImageDataGoesInFullChunksOfTheFixedSize) {
  Picture noise{1000, 1000, {}, {}};
  std::srand(3);
  for (size_t i = 0; i < 1000u * 1000u; ++i) noise.indices.push_back(std::rand() & 0xFF);
  const std::string bytes = WriteToString(noise);
  const std::vector<Chunk> chunks = Chunks(bytes);
  ASSERT_GE(chunks.size(), 6u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "PLTE");
  EXPECT_EQ(chunks[1].length, 768u);
  EXPECT_EQ(chunks.back().type, "IEND");
  const size_t last_idat = chunks.size() - 2;
  for (size_t i = 2; i < last_idat; ++i) {
    EXPECT_EQ(chunks[i].type, "IDAT");
    EXPECT_EQ(chunks[i].length, kPngIdatSize);
  }
  EXPECT_EQ(chunks[last_idat].type, "IDAT");
  EXPECT_GT(chunks[last_idat].length, 0u);
  EXPECT_LE(chunks[last_idat].length, kPngIdatSize);
  const std::string png = TempPath("noise.png");
  SaveFile(png, bytes);
  EXPECT_EQ(RunTool("pngcheck -q '" + png + "'"), 0);
  std::remove(png.c_str());
}
