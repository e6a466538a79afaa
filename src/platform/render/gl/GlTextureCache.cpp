/*
 * Keeps one GL texture for each picture that has been asked for and hands the same one back while
 * that picture lives. Init makes the two built-in textures; Get looks a picture up by its address
 * and goes through Upload on a miss; Purge and Release delete. Wherever a picture's entry is
 * dropped the generation rises, so code holding a texture name can tell that it may now mean
 * another picture.
 */
#include "platform/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/device/Log.h"

namespace tw {

namespace {
// Leaves the new texture bound to GL_TEXTURE_2D on the active unit, replacing whatever was bound
// there.
GLuint MakeTexture(int width, int height, const uint8_t* premultiplied) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied);
  // GL's default minifying filter expects mipmaps, and only level 0 is uploaded, so without this
  // line the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}
}  // namespace

GlTextureCache::~GlTextureCache() {
  Release();
}

void GlTextureCache::Init() {
  const uint8_t white[4] = {255, 255, 255, 255};
  _white = MakeTexture(1, 1, white);
  constexpr int kSpot = 32;
  std::vector<uint8_t> spot(kSpot * kSpot * 4);
  for (int y = 0; y < kSpot; ++y)
    for (int x = 0; x < kSpot; ++x) {
      float dx = (x + 0.5f) / kSpot * 2.f - 1.f, dy = (y + 0.5f) / kSpot * 2.f - 1.f;
      float r = std::sqrt(dx * dx + dy * dy);
      // Solid out to radius 0.6, then a straight fade to nothing at radius 1; radius 0.8 gives
      // about half.
      float a = std::clamp((1.f - r) * 2.5f, 0.f, 1.f);
      auto v = static_cast<uint8_t>(a * 255.f + 0.5f);
      // The same value in all four channels is white already premultiplied by its alpha.
      for (int c = 0; c < 4; ++c) spot[(y * kSpot + x) * 4 + c] = v;
    }
  _spot = MakeTexture(kSpot, kSpot, spot.data());
}

unsigned GlTextureCache::Upload(const Image32& image) {
  const size_t size = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() < size) {
    Log::Warn("Picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) + " with " +
              std::to_string(image.rgba.size()) + " bytes cannot be drawn; drawing white instead");
    // Get stores this 0 in the entry, so a bad picture is reported once and not on each draw.
    return 0;
  }
  std::vector<uint8_t> pixels(image.rgba.begin(), image.rgba.begin() + static_cast<long>(size));
  for (size_t i = 0; i < size; i += 4) {
    unsigned a = pixels[i + 3];
    // Adding 127 rounds to nearest: 200 at alpha 128 is 25727 / 255, which gives 100.
    for (size_t c = 0; c < 3; ++c) pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
  }
  return MakeTexture(image.width, image.height, pixels.data());
}

unsigned GlTextureCache::Get(const std::shared_ptr<const Image32>& image) {
  if (!image) return _white;
  auto it = _entries.find(image.get());
  if (it != _entries.end()) {
    // An expired entry under this address belonged to an earlier picture, so its texture goes and
    // the new picture is uploaded below.
    if (!it->second.image.expired()) return it->second.texture ? it->second.texture : _white;
    if (it->second.texture) glDeleteTextures(1, &it->second.texture);
    _entries.erase(it);
    ++_generation;
  }
  Entry e;
  e.image = image;
  e.texture = Upload(*image);
  _entries.emplace(image.get(), e);
  return e.texture ? e.texture : _white;
}

void GlTextureCache::Purge() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.image.expired()) {
      if (it->second.texture) glDeleteTextures(1, &it->second.texture);
      it = _entries.erase(it);
      ++_generation;
    } else {
      ++it;
    }
  }
}

void GlTextureCache::Release() {
  for (auto& [key, e] : _entries)
    if (e.texture) glDeleteTextures(1, &e.texture);
  _entries.clear();
  if (_white) glDeleteTextures(1, &_white);
  if (_spot) glDeleteTextures(1, &_spot);
  _white = _spot = 0;
  ++_generation;
}

}  // namespace tw
