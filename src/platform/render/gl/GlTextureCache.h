#pragma once
// Textures for pictures, uploaded once per image and keyed by the image's identity. Pixels are
// premultiplied by alpha on upload (every blend in the renderer expects that), filtered linearly.
// An image is treated as unchanging once drawn.
#include <memory>
#include <unordered_map>

#include "platform/render/Sprite.h"

namespace tw {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // Makes the built-in textures; needs the context.
  void Init();
  // The texture for an image (uploaded on first use); the white texture for none or a bad image.
  unsigned Get(const std::shared_ptr<const Image32>& image);
  unsigned White() const { return _white; }
  // A soft round spot for particles.
  unsigned Spot() const { return _spot; }
  // Frees the textures of images that no longer exist.
  void Purge();
  void Release();
  size_t Count() const { return _entries.size(); }
  // Changes whenever a texture is freed, after which GL may give its name to another picture.
  unsigned long long Generation() const { return _generation; }

 private:
  struct Entry {
    std::weak_ptr<const Image32> image;  // a new image at a freed one's address must not match
    unsigned texture = 0;
  };
  unsigned Upload(const Image32& image);

  std::unordered_map<const Image32*, Entry> _entries;
  unsigned _white = 0;
  unsigned _spot = 0;
  unsigned long long _generation = 0;
};

}  // namespace tw
