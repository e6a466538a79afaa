// Scenery: islands, rocks, palms, the dock and the sun marker. Faceted and a little irregular.
#include <cmath>
#include <functional>

#include "art/Models.h"

namespace art::models {

namespace {

using FacetColor = std::function<Color(int band, int sector, const Vec3& normal)>;

// A dome turned from a (radius, y) profile, rim to top, with every point nudged a little so that
// no two mounds look alike. Faces are triangles so the nudged facets catch the light.
void Mound(MeshBuilder& b, const std::vector<Vec2>& profile, int segments, float radiusJitter,
           float heightJitter, int seed, const FacetColor& color) {
  const int n = static_cast<int>(profile.size());
  auto point = [&](int i, int j) {
    // Wrapping j makes the last sector reuse the first one's nudges, so the mound closes without a
    // crack.
    const int jj = j % segments;
    // On the axis all sectors share one point, so a nudge per sector would tear the peak apart.
    // The rim keeps its height too, so that the foot stays level.
    const bool top = profile[i].x < 1e-6f;
    // Jitter lies between -1 and 1, so radiusJitter is the largest relative change: 0.14 means up
    // to 14 percent in or out. The offsets depend on the seed and the indices alone, so a seed
    // gives the same mound on each run.
    const float r = profile[i].x * (1.f + radiusJitter * Jitter(seed + jj * 7 + i * 131));
    const float y = profile[i].y + (top || i == 0 ? 0.f : heightJitter * Jitter(seed + jj * 11 + i * 37 + 5));
    const float a = 2.f * kPi * static_cast<float>(jj) / static_cast<float>(segments);
    return Vec3(r * std::sin(a), y, r * std::cos(a));
  };
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j < segments; ++j) {
      const Vec3 a = point(i, j), p1 = point(i, j + 1), c = point(i + 1, j + 1), d = point(i + 1, j);
      for (const auto& tri : {std::vector<Vec3>{a, p1, c}, std::vector<Vec3>{a, c, d}}) {
        const Vec3 cr = glm::cross(tri[1] - tri[0], tri[2] - tri[0]);
        // At the peak c and d are the same point and the second triangle has no area. Normalising
        // its zero cross product would give an invalid normal for the colour choice.
        if (glm::length(cr) < 1e-9f) continue;
        b.Triangle(tri[0], tri[1], tri[2], color(i, j, glm::normalize(cr)));
      }
    }
}

// The shade follows the facet's tilt, lightest for faces that look up and darkest for steep sides.
// The limits 0.75 and 0.35 correspond to about 41 and 70 degrees from vertical.
FacetColor StoneColor() {
  return [](int, int, const Vec3& n) {
    if (n.y > 0.75f) return Hex(0xC3CBD3);
    if (n.y > 0.35f) return Hex(0xA3ADB7);
    return Hex(0x818C97);
  };
}

}  // namespace

void Island(MeshBuilder& b) {
  Mound(b,
        {{0.5f, 0.f},
         {0.47f, 0.05f},
         {0.38f, 0.09f},
         {0.3f, 0.12f},
         {0.22f, 0.17f},
         {0.12f, 0.21f},
         {0.f, 0.23f}},
        12, 0.08f, 0.012f, 17, [](int band, int sector, const Vec3& n) {
          if (band == 0) return Hex(0xE4B96E);
          if (band <= 2) return n.y > 0.8f ? Hex(0xF8DE9A) : Hex(0xF1CF85);
          // Grass facets steeper than the limit get the darker green in all sectors, and the
          // flatter ones alternate by sector.
          return (sector % 2 || n.y < 0.8f) ? Hex(0x5DB043) : Hex(0x6FC553);
        });
  b.Sphere({0.1f, 0.2f, -0.06f}, 0.09f, 6, 4, Hex(0x3E9B3A), Shade::Flat);
  b.Sphere({0.03f, 0.21f, -0.12f}, 0.06f, 6, 4, Hex(0x4CAF50), Shade::Flat);
  // The small stone is modelled at unit size and shrunk to 0.12, so its profile and its jitter
  // scale together.
  b.Push(Translate({-0.3f, 0.05f, 0.22f}) * Scale(Vec3(0.12f)));
  Mound(b, {{1.f, 0.f}, {0.8f, 0.5f}, {0.f, 0.8f}}, 6, 0.15f, 0.1f, 3, StoneColor());
  b.Pop();
}

void Rock(MeshBuilder& b) {
  Mound(b, {{0.5f, 0.f}, {0.48f, 0.12f}, {0.4f, 0.26f}, {0.26f, 0.36f}, {0.1f, 0.4f}, {0.f, 0.41f}}, 7, 0.14f,
        0.035f, 41, StoneColor());
  // The second stone has a radius of about 0.21 and stands 0.41 from the centre, so it grows out
  // of the side of the first, whose radius is about 0.5.
  b.Push(Translate({0.36f, 0.f, 0.2f}) * Scale(Vec3(0.42f)));
  Mound(b, {{0.5f, 0.f}, {0.45f, 0.2f}, {0.25f, 0.38f}, {0.f, 0.44f}}, 6, 0.16f, 0.05f, 9, StoneColor());
  b.Pop();
}

void PalmTree(MeshBuilder& b) {
  const Color bark[] = {Hex(0xA86B3C), Hex(0x8E5A31)};
  const int pieces = 7;
  const float piece = 0.13f;
  int pushed = 0;
  for (int i = 0; i < pieces; ++i) {
    // Each piece starts 0.005 thinner than the last started but narrows by 0.008, so its foot is
    // 0.003 wider than the top beneath it. That small step gives the trunk its rings.
    const float r0 = 0.07f - 0.005f * static_cast<float>(i);
    b.Frustum({0.f, 0.f, 0.f}, r0, r0 - 0.008f, piece, 6, bark[i % 2]);
    // The pushes are left open on purpose. Each one moves to the top of the piece and leans 5
    // degrees more towards +x, so the trunk curves to 35 degrees and the crown is then built in
    // the frame of its tip.
    b.Push(Translate({0.f, piece, 0.f}) * Rotate({0.f, 0.f, -5.f}));
    ++pushed;
  }
  // Fronds: folded blades that arch up and droop, coloured on both sides.
  const Color tops[] = {Hex(0x43B047), Hex(0x2F9E44)};
  const Color under = Hex(0x2E7D32);
  for (int k = 0; k < 6; ++k) {
    b.Push(Rotate({0.f, 60.f * static_cast<float>(k) + 15.f, 0.f}));
    const int steps = 4;
    std::vector<Vec3> ridge, left, right;
    for (int t = 0; t <= steps; ++t) {
      const float u = static_cast<float>(t) / static_cast<float>(steps);
      // The sine lifts the blade and the squared term pulls it down. At the five steps the ridge
      // height is about 0, 0.046, 0.024, -0.083 and -0.269.
      const Vec3 c(0.f, 0.1f * std::sin(kPi * u * 0.9f) - 0.3f * u * u, 0.44f * u);
      // The tip is set to 0 by hand because the formula still gives 0.03 there and would leave a
      // blunt end.
      const float w = t == steps ? 0.f : 0.03f + 0.08f * std::sin(kPi * (0.25f + 0.75f * u));
      ridge.push_back(c);
      // Both edges lie 0.035 below the ridge, and that drop makes the fold along the middle of the
      // blade.
      left.push_back(c + Vec3(-w, -0.035f, 0.f));
      right.push_back(c + Vec3(w, -0.035f, 0.f));
    }
    for (int t = 0; t < steps; ++t) {
      for (const auto& side : {std::vector<Vec3>{left[t], ridge[t], ridge[t + 1], left[t + 1]},
                               std::vector<Vec3>{ridge[t], right[t], right[t + 1], ridge[t + 1]}}) {
        // The blade has no thickness, so each half is added once facing up and once facing down,
        // which also allows a darker underside.
        b.PolygonFacing(side, {0.f, 1.f, 0.f}, tops[k % 2]);
        b.PolygonFacing(side, {0.f, -1.f, 0.f}, under);
      }
    }
    b.Pop();
  }
  for (int k = 0; k < 3; ++k) {
    const float a = 2.f * kPi * static_cast<float>(k) / 3.f;
    b.Sphere({0.05f * std::sin(a), -0.04f, 0.05f * std::cos(a)}, 0.04f, 5, 3, Hex(0x6D4C41), Shade::Flat);
  }
  // This must undo exactly as many pushes as the trunk made, or whatever the caller adds next
  // would inherit the lean.
  for (int i = 0; i < pushed; ++i) b.Pop();
}

void Dock(MeshBuilder& b) {
  const Color post = Hex(0x6D4C41), beam = Hex(0x7B5236);
  const Color planks[] = {Hex(0xC68B59), Hex(0xB27A4A)};
  for (float x : {-0.14f, 0.14f}) {
    // The posts rise to 0.25 and so stick out above the deck, whose top is at 0.1955.
    for (float z : {-0.44f, 0.f, 0.44f}) b.Cylinder({x, 0.f, z}, 0.03f, 0.25f, 6, post);
    b.Box({x * 0.75f, 0.14f, 0.f}, {0.04f, 0.04f, 1.f}, beam);
  }
  for (int i = 0; i < 8; ++i) {
    // Eight planks at a pitch of 0.125 fill the length from -0.5 to 0.5. Each is 0.112 wide, which
    // leaves a gap of 0.013. They rest on the beams, whose top is at 0.16.
    const float z = -0.4375f + 0.125f * static_cast<float>(i);
    b.Box({0.f, 0.178f, z}, {0.34f, 0.035f, 0.112f}, planks[i % 2]);
  }
  // A lamp at the far end.
  b.Cylinder({0.12f, 0.195f, 0.47f}, 0.012f, 0.2f, 5, Hex(0x37474F));
  // The ball's lowest point is 0.38 and the pole ends at 0.395, so they overlap a little and show
  // no gap.
  b.Sphere({0.12f, 0.41f, 0.47f}, 0.03f, 6, 4, Hex(0xFFE066));
}

void Sun(MeshBuilder& b) {
  const Color white = Hex(0xFAFAFA), blue = Hex(0x1E88E5), orange = Hex(0xFF9F1C), gold = Hex(0xFFD23F);
  // Band 2 is the upright wall between 0.05 and 0.1, which makes a white stripe round the blue
  // float.
  b.Lathe({{0.f, 0.f}, {0.3f, 0.f}, {0.34f, 0.05f}, {0.34f, 0.1f}, {0.28f, 0.14f}, {0.f, 0.14f}}, 10,
          [&](int band, int) { return band == 2 ? white : blue; });
  b.Lathe({{0.f, 0.14f},
           {0.07f, 0.14f},
           {0.065f, 0.26f},
           {0.06f, 0.38f},
           {0.055f, 0.5f},
           {0.05f, 0.64f},
           {0.f, 0.64f}},
          6, [&](int band, int) { return band % 2 ? orange : white; });
  const float y = 0.82f;
  b.Sphere({0.f, y, 0.f}, 0.16f, 10, 7, gold);
  for (int k = 0; k < 8; ++k) {
    b.Push(Translate({0.f, y, 0.f}) * Rotate({90.f, 45.f * static_cast<float>(k), 0.f}));
    // The ray starts 0.13 from the ball's centre, inside its radius of 0.16, so the flat base
    // stays hidden.
    b.Cone({0.f, 0.13f, 0.f}, 0.05f, 0.13f, 5, orange);
    b.Pop();
  }
  for (int k = 0; k < 4; ++k) {
    b.Push(Translate({0.f, y, 0.f}) * Rotate({40.f, 90.f * static_cast<float>(k) + 22.5f, 0.f}));
    b.Cone({0.f, 0.13f, 0.f}, 0.045f, 0.1f, 5, orange);
    b.Pop();
  }
  b.Cone({0.f, y + 0.13f, 0.f}, 0.045f, 0.1f, 5, orange);
}

}  // namespace art::models
