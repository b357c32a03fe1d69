#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "exceptions/core/dialogs/palette.h"

/// Finds at most 256 colours that stand for a picture's colours. Colours go in one at a time; the
/// tree never holds more than 256 leaves, so its size does not grow with the picture.
class OctreeQuantizer {
 public:
  OctreeQuantizer();
  ~OctreeQuantizer();
  OctreeQuantizer(const OctreeQuantizer&) = delete;
  OctreeQuantizer& operator=(const OctreeQuantizer&) = delete;

  void AddColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  size_t LeafCount() const { return leaf_count_; }
  /// One entry per leaf, depth first, each the mean of the colours it took; the rest are black.
  Palette256 Palette() const;

  struct Node;

 private:
  static constexpr int kLevels = 8;

  void ReduceOnce();

  std::unique_ptr<Node> root_;
  std::array<Node*, kLevels> reducible_{};
  size_t leaf_count_ = 0;
};
