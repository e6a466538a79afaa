/*
 * Checks the glyph atlas through its own interface. The first test packs glyphs of mixed sizes and
 * reads their pixels back at the texture coordinates that Find returns. The second fills a tiny
 * atlas until Insert returns null, then clears it, and watches two counters: Version grows with
 * the inserts in the loop, while Generation moves only at Clear.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/text/GlyphAtlas.h"

namespace tw {
namespace {

// Every glyph's rectangle must hold exactly its own pixels: overlapping placements overwrite a neighbour.
TEST(GlyphAtlasTest, PacksGlyphsWithoutOverlapAndKeepsTheirPixels) {
  GlyphAtlas atlas(128, 128);
  struct Placed {
    uint64_t key;
    int w, h;
    uint8_t value;
  };
  std::vector<Placed> placed;
  for (int i = 0; i < 60; ++i) {
    // Widths run from 3 to 15 and heights from 4 to 14, so neighbours rarely match in size: i = 0
    // gives 3x4, i = 1 gives 10x9.
    const int w = 3 + (i * 7) % 13;
    const int h = 4 + (i * 5) % 11;
    // Values run from 1 to 60, so no two glyphs share one and an unwritten 0 cannot pass for a
    // glyph.
    const auto value = static_cast<uint8_t>(i + 1);
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h), value);
    const uint64_t key = GlyphAtlas::Key(i % 3, static_cast<uint32_t>(i), 24);
    if (atlas.Insert(key, w, h, pixels.data(), 1, h) == nullptr) break;
    placed.push_back({key, w, h, value});
  }
  ASSERT_GT(placed.size(), 30u);

  for (const Placed& p : placed) {
    const AtlasGlyph* g = atlas.Find(p.key);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->width, p.w);
    EXPECT_EQ(g->height, p.h);
    // Coordinates are fractions of the texture, so they are scaled back to texels; adding 0.5
    // makes the cast round to nearest.
    const int x0 = static_cast<int>(g->u0 * atlas.Width() + 0.5f);
    const int y0 = static_cast<int>(g->v0 * atlas.Height() + 0.5f);
    EXPECT_EQ(static_cast<int>(g->u1 * atlas.Width() + 0.5f) - x0, p.w);
    ASSERT_LE(y0 + p.h, atlas.Height());
    for (int y = y0; y < y0 + p.h; ++y) {
      for (int x = x0; x < x0 + p.w; ++x) {
        ASSERT_EQ(atlas.Pixels()[y * atlas.Width() + x], p.value)
            << "glyph " << int(p.value) << " overwritten";
      }
    }
  }
}

TEST(GlyphAtlasTest, FullAtlasRefusesUntilClearedAndClearStartsANewGeneration) {
  GlyphAtlas atlas(32, 32);
  std::vector<uint8_t> pixels(14 * 14, 200);
  const uint64_t generation = atlas.Generation();
  uint64_t version = atlas.Version();
  int inserted = 0;
  while (
      atlas.Insert(GlyphAtlas::Key(0, static_cast<uint32_t>(inserted), 16), 14, 14, pixels.data(), 0, 14)) {
    EXPECT_GT(atlas.Version(), version);
    version = atlas.Version();
    ++inserted;
  }
  EXPECT_EQ(inserted, 4);  // 16x16 slots with their border in a 32x32 texture
  EXPECT_EQ(atlas.Generation(), generation);

  // A blank glyph takes no room, so it still fits.
  const AtlasGlyph* blank = atlas.Insert(GlyphAtlas::Key(0, 999, 16), 0, 0, nullptr, 0, 0);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->width, 0);

  atlas.Clear();
  EXPECT_EQ(atlas.Generation(), generation + 1);
  EXPECT_GT(atlas.Version(), version);
  EXPECT_EQ(atlas.Find(GlyphAtlas::Key(0, 0, 16)), nullptr);
  // Row 16, column 16 of the 32-wide buffer.
  EXPECT_EQ(atlas.Pixels()[16 * 32 + 16], 0);
  EXPECT_NE(atlas.Insert(GlyphAtlas::Key(0, 0, 16), 14, 14, pixels.data(), 0, 14), nullptr);
  // 40 is wider than the whole 32-texel atlas, so even an almost empty one must refuse.
  EXPECT_EQ(atlas.Insert(GlyphAtlas::Key(0, 1, 16), 40, 4, pixels.data(), 0, 4), nullptr);  // never fits
}

}  // namespace
}  // namespace tw
