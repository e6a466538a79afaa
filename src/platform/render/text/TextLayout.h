#pragma once
// The result of laying out a text: one textured quad per visible glyph, in pixels from the box's
// top-left corner with y pointing down, and texture coordinates into the engine's glyph atlas.
#include <cstdint>
#include <vector>

namespace tw {

struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int font = -1;         // font index, see TextEngine::Font
  uint32_t glyphId = 0;  // glyph of that font (0 is the missing-glyph box)
  int byteOffset = 0;    // start of the character (cluster) in the UTF-8 source
  int line = 0;
};

struct TextLine {
  float x = 0;         // left edge after alignment
  float baseline = 0;  // y of the baseline
  float width = 0;
  int firstQuad = 0;
  int quadCount = 0;
  bool rtl = false;  // paragraph direction
};

struct TextLayout {
  std::vector<GlyphQuad> quads;  // in visual order, left to right within a line
  std::vector<TextLine> lines;
  float width = 0;       // widest line
  float height = 0;      // from the first line's top to the last line's bottom
  float lineHeight = 0;  // distance between baselines
  // Characters no font of the chain or the fallbacks has: shaped as the missing-glyph box, which a
  // font may draw blank, so they are counted here and not only seen in `quads`.
  int missingGlyphs = 0;
  // Atlas generation the uvs belong to; when the atlas has been rebuilt since, lay the text out again.
  uint64_t atlasGeneration = 0;

  int LineCount() const { return static_cast<int>(lines.size()); }
};

}  // namespace tw
