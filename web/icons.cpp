// The page's app icons, drawn by the game's own art code: the first whirlpool skin on the home
// screen's sea. Run at build time under node: icons OUT_DIR writes icon-192.png, icon-512.png and
// icon-maskable-512.png (the disc inside the circle every launcher's mask keeps).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art/PictureCanvas.h"
#include "art/Pictures.h"
#include "platform/render/gl/PngFile.h"

namespace {

// Bilinear sample of a straight-alpha picture at (u, v) in 0..1, transparent outside.
tw::Color Sample(const tw::Image32& img, float u, float v) {
  const float x = u * static_cast<float>(img.width) - 0.5f;
  const float y = v * static_cast<float>(img.height) - 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  tw::Color sum(0.f);
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      const int px = x0 + dx, py = y0 + dy;
      if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
      const float w = (dx ? fx : 1.f - fx) * (dy ? fy : 1.f - fy);
      const uint8_t* p =
          &img.rgba[(static_cast<size_t>(py) * static_cast<size_t>(img.width) + static_cast<size_t>(px)) * 4];
      const float a = p[3] / 255.f;
      sum += w * tw::Color(p[0] / 255.f * a, p[1] / 255.f * a, p[2] / 255.f * a, a);
    }
  if (sum.a <= 0.f) return tw::Color(0.f);
  return tw::Color(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a);
}

bool Write(const std::string& file, int size, float discShare, const tw::Image32& swirl) {
  art::PictureCanvas c(size, size);
  const float s = static_cast<float>(size);
  // The home screen's sea: light at the top, deep at the bottom.
  c.RoundRect(tw::Vec2(0.f), tw::Vec2(s), 0.f, art::Down(0.f, 0x5fd3f3, s, 0x1f74c4));
  // A soft shadow under the disc, as the home screen lays it.
  const float r = s * discShare * 0.5f;
  c.Circle(tw::Vec2(s * 0.5f, s * 0.5f + r * 0.06f), r * 1.02f, art::Solid(0x0b3d5c, 0.35f), r * 0.08f);
  c.Shade([&](const tw::Vec2& p) {
    const float u = (p.x - (s * 0.5f - r)) / (2.f * r), v = (p.y - (s * 0.5f - r)) / (2.f * r);
    if (u < 0.f || v < 0.f || u > 1.f || v > 1.f) return tw::Color(0.f);
    return Sample(swirl, u, v);
  });
  const auto image = c.ToImage();
  return tw::WritePng(file, size, size, image->rgba.data());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icons OUT_DIR\n");
    return 2;
  }
  const std::string out = argv[1];
  const auto recipes = art::pictures::SkinRecipes();
  if (recipes.empty()) {
    std::fprintf(stderr, "icons: no whirlpool skin to draw\n");
    return 1;
  }
  const tw::SpritePtr sprite = recipes.front().draw();
  const tw::Image32* swirl = sprite ? sprite->image.get() : nullptr;
  if (!swirl || swirl->width <= 0 ||
      swirl->rgba.size() < static_cast<size_t>(swirl->width * swirl->height * 4)) {
    std::fprintf(stderr, "icons: the skin picture has no pixels\n");
    return 1;
  }
  const bool ok = Write(out + "/icon-192.png", 192, 0.84f, *swirl) &&
                  Write(out + "/icon-512.png", 512, 0.84f, *swirl) &&
                  Write(out + "/icon-maskable-512.png", 512, 0.62f, *swirl);
  return ok ? 0 : 1;
}
