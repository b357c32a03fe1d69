#pragma once

// The little of a 32-bit PE image that the embed step needs: its base and its code sections.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CodeSection {
  std::string name;
  std::uint32_t address = 0;  ///< relative to the image base
  std::string_view bytes;     ///< the section's bytes in the file
};

struct PeImage {
  std::uint32_t image_base = 0;
  std::vector<CodeSection> code_sections;
};

/// Nothing when the file is not a 32-bit PE image. The views point into `file`.
std::optional<PeImage> ReadPeImage(std::string_view file);
