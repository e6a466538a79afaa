#pragma once
// A picture: RGBA pixels made in code or loaded, with an optional nine-slice border. The renderer
// uploads the pixels once and keys its texture by the image's identity.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tw {

struct Image32 {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows from the top
};

// A sprite's pixels, held as they are or made on first read: a picture made in code knows its size
// at once and draws only when something looks at its pixels (the renderer, a test), so a run that
// never shows it never pays for it. Reads as a shared pointer to the image.
class LazyImage {
 public:
  using Maker = std::function<std::shared_ptr<const Image32>()>;
  LazyImage() = default;
  LazyImage(std::nullptr_t) {}
  template <class T>
  LazyImage(std::shared_ptr<T> image) : _image(std::move(image)) {
    if (_image) {
      _width = _image->width;
      _height = _image->height;
    }
  }
  // Pixels of `width` x `height` that `make` draws when they are first read.
  LazyImage(int width, int height, Maker make);

  // The pixels, made now if they were not yet; null for no image.
  const std::shared_ptr<const Image32>& Get() const;
  const Image32* get() const { return Get().get(); }
  const Image32& operator*() const { return *Get(); }
  const Image32* operator->() const { return Get().get(); }
  operator const std::shared_ptr<const Image32>&() const { return Get(); }
  explicit operator bool() const { return _image || _make; }
  friend bool operator==(const LazyImage& a, std::nullptr_t) { return !a; }

  // Size without making the pixels.
  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Made() const { return _image != nullptr || !_make; }

 private:
  mutable std::shared_ptr<const Image32> _image;
  mutable Maker _make;
  int _width = 0;
  int _height = 0;
};

struct Sprite {
  std::string name;
  LazyImage image;
  Vec4 uv{0.f, 0.f, 1.f, 1.f};      // u0, v0, u1, v1 inside the image
  Vec4 border{0.f, 0.f, 0.f, 0.f};  // nine-slice border in pixels: left, bottom, right, top
  float pixelsPerUnit = 1.f;
  int Width() const { return image ? static_cast<int>((uv.z - uv.x) * image.Width() + 0.5f) : 0; }
  int Height() const { return image ? static_cast<int>((uv.w - uv.y) * image.Height() + 0.5f) : 0; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace tw
