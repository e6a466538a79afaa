#pragma once
// A picture: RGBA pixels made in code or loaded, with an optional nine-slice border. The renderer
// uploads the pixels once and keys its texture by the image's identity.
#include <cstdint>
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

struct Sprite {
  std::string name;
  std::shared_ptr<const Image32> image;
  Vec4 uv{0.f, 0.f, 1.f, 1.f};      // u0, v0, u1, v1 inside the image
  Vec4 border{0.f, 0.f, 0.f, 0.f};  // nine-slice border in pixels: left, bottom, right, top
  float pixelsPerUnit = 1.f;
  int Width() const { return image ? static_cast<int>((uv.z - uv.x) * image->width + 0.5f) : 0; }
  int Height() const { return image ? static_cast<int>((uv.w - uv.y) * image->height + 0.5f) : 0; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace tw
