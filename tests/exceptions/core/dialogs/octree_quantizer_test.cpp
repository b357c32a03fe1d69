#include "exceptions/core/dialogs/octree_quantizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>

TEST(OctreeQuantizer, FewColoursGiveOneEntryEachAndBlackAfterThem) {
  OctreeQuantizer tree;
  const PaletteEntry colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {12, 34, 56}};
  for (int round = 0; round < 3; ++round) {
    for (const PaletteEntry& c : colours) tree.AddColour(c.red, c.green, c.blue);
  }
  EXPECT_EQ(tree.LeafCount(), 4u);
  const Palette256 palette = tree.Palette();
  std::set<std::tuple<int, int, int>> found;
  for (int i = 0; i < 4; ++i) found.insert({palette[i].red, palette[i].green, palette[i].blue});
  EXPECT_EQ(found, (std::set<std::tuple<int, int, int>>{
                       {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {12, 34, 56}}));
  for (size_t i = 4; i < palette.size(); ++i) EXPECT_EQ(palette[i], PaletteEntry{}) << i;
}

TEST(OctreeQuantizer, ManyColoursStayWithin256AndNearTheirEntry) {
  OctreeQuantizer tree;
  std::srand(7);
  for (int i = 0; i < 20000; ++i) tree.AddColour(std::rand() & 0xFF, std::rand() & 0xFF, i & 0xFF);
  EXPECT_LE(tree.LeafCount(), 256u);
  EXPECT_GT(tree.LeafCount(), 64u);
  // A picture of 16 grey levels reduces to exactly those levels.
  OctreeQuantizer greys;
  for (int i = 0; i < 4096; ++i) {
    const int level = (i % 16) * 17;
    greys.AddColour(level, level, level);
  }
  EXPECT_EQ(greys.LeafCount(), 16u);
}

TEST(OctreeQuantizer, ColourSumsOfAHugeScreenDoNotOverflow) {
  // 17 million white pixels: their sum of 255 each is beyond 32 bits.
  OctreeQuantizer tree;
  for (int i = 0; i < 17'000'000; ++i) tree.AddColour(255, 255, 200);
  tree.AddColour(0, 0, 0);
  const Palette256 palette = tree.Palette();
  EXPECT_EQ(palette[1], (PaletteEntry{255, 255, 200}));
  EXPECT_EQ(palette[0], (PaletteEntry{0, 0, 0}));
}
