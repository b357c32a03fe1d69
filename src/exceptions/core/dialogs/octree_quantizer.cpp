#include "exceptions/core/dialogs/octree_quantizer.h"

namespace {

constexpr size_t kLeafLimit = kPaletteSize;

}  // namespace

struct OctreeQuantizer::Node {
  bool leaf = false;
  // 64 bits: a screen of 8K by 4K pixels of one colour would overflow 32-bit sums.
  std::uint64_t count = 0;
  std::uint64_t red = 0;
  std::uint64_t green = 0;
  std::uint64_t blue = 0;
  Node* next_reducible = nullptr;
  std::array<std::unique_ptr<Node>, 8> children;
};

OctreeQuantizer::OctreeQuantizer() = default;
OctreeQuantizer::~OctreeQuantizer() = default;

void OctreeQuantizer::AddColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  std::unique_ptr<Node>* slot = &root_;
  for (int level = 0;; ++level) {
    if (!*slot) {
      *slot = std::make_unique<Node>();
      Node& made = **slot;
      if (level == kLevels) {
        made.leaf = true;
        ++leaf_count_;
      } else {
        made.next_reducible = reducible_[level];
        reducible_[level] = &made;
      }
    }
    Node& node = **slot;
    if (node.leaf) {
      ++node.count;
      node.red += red;
      node.green += green;
      node.blue += blue;
      break;
    }
    const int shift = 7 - level;
    const int child = ((red >> shift) & 1) * 4 + ((green >> shift) & 1) * 2 + ((blue >> shift) & 1);
    slot = &node.children[child];
  }
  while (leaf_count_ > kLeafLimit) ReduceOnce();
}

void OctreeQuantizer::ReduceOnce() {
  int level = kLevels - 1;
  while (level > 0 && !reducible_[level]) --level;
  Node* node = reducible_[level];
  if (!node) return;
  reducible_[level] = node->next_reducible;
  node->red = node->green = node->blue = 0;
  size_t children = 0;
  for (auto& child : node->children) {
    if (!child) continue;
    // The deepest reducible level is taken first, so every child here is a leaf.
    node->count += child->count;
    node->red += child->red;
    node->green += child->green;
    node->blue += child->blue;
    child.reset();
    ++children;
  }
  node->leaf = true;
  leaf_count_ = leaf_count_ + 1 - children;
}

namespace {

void CollectLeaves(const OctreeQuantizer::Node& node, Palette256& palette, size_t& next) {
  if (node.leaf) {
    if (next < palette.size() && node.count > 0) {
      palette[next++] = {static_cast<std::uint8_t>(node.red / node.count),
                         static_cast<std::uint8_t>(node.green / node.count),
                         static_cast<std::uint8_t>(node.blue / node.count)};
    }
    return;
  }
  for (const auto& child : node.children) {
    if (child) CollectLeaves(*child, palette, next);
  }
}

}  // namespace

Palette256 OctreeQuantizer::Palette() const {
  Palette256 palette{};
  size_t next = 0;
  if (root_) CollectLeaves(*root_, palette, next);
  return palette;
}
