#pragma once

// An 8-bit palette PNG, written a row at a time, so that the whole compressed picture is never
// held in memory.

#include <cstddef>
#include <cstdint>

#include "exceptions/core/dialogs/palette.h"
#include "platform/runtime/function_ref.h"
#include "platform/runtime/stream.h"

inline constexpr size_t kPngIdatSize = 0x3FFFF;  // every image-data chunk but the last

/// One CRC-32 step of PNG's chunk check, without the final complement: start with 0xFFFFFFFF and
/// complement the result.
std::uint32_t PngChunkCrc(std::uint32_t crc, const void* bytes, size_t count);

/// Writes signature, header, palette, the rows (`row` gives the `width` palette indices of a row,
/// counted from the top) compressed by zlib at level 9, and the end chunk. Throws OZlibError when
/// zlib fails, and what the stream throws.
void WritePng(std::uint32_t width, std::uint32_t height, const Palette256& palette,
              FunctionRef<const std::uint8_t*(std::uint32_t row)> row, TStream& stream);
