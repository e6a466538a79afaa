#pragma once
// Turns a string and a style into glyph quads: splits paragraphs, resolves bidi levels, gives each
// character the first font of the language's chain that has it, shapes runs, wraps, aligns and
// puts the glyphs into the atlas.
#include <string>

#include "platform/render/text/TextLayout.h"
#include "platform/render/text/TextStyle.h"

namespace tw {

class FontLibrary;
class GlyphAtlas;

class TextLayouter {
 public:
  TextLayouter(FontLibrary& fonts, GlyphAtlas& atlas) : _fonts(fonts), _atlas(atlas) {}

  TextLayout Layout(const std::string& utf8, const TextStyle& style);

  // Glyphs are rasterised at a few sizes only and scaled to the asked size, so the atlas holds a
  // handful of copies of each glyph rather than one per size used.
  static int RasterSize(float fontSize);

 private:
  FontLibrary& _fonts;
  GlyphAtlas& _atlas;
};

}  // namespace tw
