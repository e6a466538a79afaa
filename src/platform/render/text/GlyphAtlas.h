#pragma once
// One single-channel (8-bit coverage) texture holding every rasterised glyph, packed in shelves.
// When it is full it is cleared and rebuilt: Generation() then changes and layouts made before are stale.
// Version() changes whenever the pixels change, so a renderer knows when to upload again.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tw {

struct AtlasGlyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int width = 0, height = 0;  // bitmap size in pixels; 0 for blank glyphs such as spaces
  int left = 0, top = 0;      // bitmap offset from the pen position (top is up from the baseline)
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int width = 2048, int height = 2048);

  static uint64_t Key(int font, uint32_t glyphId, int pixelSize);

  const AtlasGlyph* Find(uint64_t key) const;
  // Copies a bitmap (rows of `width` bytes) in. Returns null when there is no room left (or it can
  // never fit); the caller then clears the atlas and tries again.
  const AtlasGlyph* Insert(uint64_t key, int width, int height, const uint8_t* pixels, int left, int top);
  void Clear();

  const uint8_t* Pixels() const { return _pixels.data(); }
  int Width() const { return _width; }
  int Height() const { return _height; }
  uint64_t Version() const { return _version; }
  uint64_t Generation() const { return _generation; }
  size_t GlyphCount() const { return _glyphs.size(); }

 private:
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  int _width;
  int _height;
  std::vector<uint8_t> _pixels;
  std::vector<Shelf> _shelves;
  int _nextShelfY = 0;
  std::unordered_map<uint64_t, AtlasGlyph> _glyphs;
  uint64_t _version = 1;
  uint64_t _generation = 1;
};

}  // namespace tw
