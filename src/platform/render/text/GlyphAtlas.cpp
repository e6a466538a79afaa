/*
 * Packs glyph bitmaps into one 8-bit texture and remembers where each one went. Find looks up a
 * key; Insert places a bitmap on a shelf, a horizontal strip filled from left to right, and
 * records its texture coordinates. Space is not given back glyph by glyph: only Clear frees it,
 * dropping pixels, shelves and records together.
 */
#include "platform/render/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/device/Log.h"

namespace tw {
namespace {
// An empty border around each glyph keeps bilinear sampling from picking up a neighbour.
constexpr int kPad = 1;
// A shelf may be this much taller than a glyph put on it; beyond that a new shelf wastes less.
constexpr float kShelfSlack = 1.25f;
}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height)
    : _width(std::clamp(width, 16, 8192)), _height(std::clamp(height, 16, 8192)) {
  _pixels.assign(static_cast<size_t>(_width) * _height, 0);
}

uint64_t GlyphAtlas::Key(int font, uint32_t glyphId, int pixelSize) {
  // Font in bits 48 to 63, pixel size in 32 to 47, glyph id below. Font and size must fit 16 bits
  // for keys to stay distinct.
  return (static_cast<uint64_t>(static_cast<uint16_t>(font)) << 48) |
         (static_cast<uint64_t>(static_cast<uint16_t>(pixelSize)) << 32) | glyphId;
}

const AtlasGlyph* GlyphAtlas::Find(uint64_t key) const {
  auto it = _glyphs.find(key);
  return it == _glyphs.end() ? nullptr : &it->second;
}

// The returned pointer stays valid until Clear, since later insertions do not move the map's
// elements.
const AtlasGlyph* GlyphAtlas::Insert(uint64_t key, int width, int height, const uint8_t* pixels, int left,
                                     int top) {
  AtlasGlyph glyph;
  glyph.left = left;
  glyph.top = top;
  if (width <= 0 || height <= 0 || pixels == nullptr) {
    return &(_glyphs[key] = glyph);  // blank: remembered so it is not rasterised again
  }
  const int w = width + 2 * kPad;
  const int h = height + 2 * kPad;
  if (w > _width || h > _height) {
    Log::Warn("text: glyph of " + std::to_string(width) + "x" + std::to_string(height) +
              " px does not fit the glyph atlas");
    return nullptr;
  }

  Shelf* shelf = nullptr;
  for (Shelf& s : _shelves) {
    // The lowest shelf that fits wins. A glyph 18 px tall needs h = 20 and accepts shelves from 20
    // to 27 px (20 * 1.25 + 2).
    if (s.height >= h && s.height <= h * kShelfSlack + 2 && s.x + w <= _width) {
      if (shelf == nullptr || s.height < shelf->height) shelf = &s;
    }
  }
  if (shelf == nullptr) {
    if (_nextShelfY + h > _height) return nullptr;
    _shelves.push_back(Shelf{_nextShelfY, h, 0});
    _nextShelfY += h;
    shelf = &_shelves.back();
  }

  const int x = shelf->x + kPad;
  const int y = shelf->y + kPad;
  shelf->x += w;
  for (int row = 0; row < height; ++row) {
    std::memcpy(&_pixels[static_cast<size_t>(y + row) * _width + x],
                pixels + static_cast<size_t>(row) * width, static_cast<size_t>(width));
  }
  glyph.width = width;
  glyph.height = height;
  glyph.u0 = static_cast<float>(x) / _width;
  glyph.v0 = static_cast<float>(y) / _height;
  glyph.u1 = static_cast<float>(x + width) / _width;
  glyph.v1 = static_cast<float>(y + height) / _height;
  ++_version;
  return &(_glyphs[key] = glyph);
}

void GlyphAtlas::Clear() {
  std::fill(_pixels.begin(), _pixels.end(), uint8_t{0});
  _shelves.clear();
  _nextShelfY = 0;
  _glyphs.clear();
  ++_version;
  ++_generation;
}

}  // namespace tw
