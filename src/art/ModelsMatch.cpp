// Match pieces: the reward chest, the leader's crown, the pick-ups, the whirlpool and the sea.
#include <algorithm>
#include <cmath>

#include "art/Models.h"

namespace art::models {

namespace {

// The points run from +radiusZ over the top to -radiusZ, steps + 1 of them, and the straight base
// is left for the outline to close. Six steps give seven points 30 degrees apart. steps must be at
// least 1, since it divides.
std::vector<Vec2> HalfDisc(float radiusZ, float radiusY, int steps) {
  std::vector<Vec2> out;
  for (int i = 0; i <= steps; ++i) {
    const float a = kPi * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({radiusZ * std::cos(a), radiusY * std::sin(a)});
  }
  return out;
}
}  // namespace

void Chest(MeshBuilder& b) {
  const Color wood = Hex(0xA85A2A), woodDark = Hex(0x84421E), groove = Hex(0x6E3517);
  const Color gold = Hex(0xFFC61A), goldDark = Hex(0xE0A000), keyhole = Hex(0x3E2723);
  const float w = 0.8f, h = 0.45f, d = 0.55f;
  b.RoundedBox({0.f, h * 0.5f, 0.f}, {w, h, d}, 0.03f, wood);
  // This thin sheet is 0.003 larger than the box on each side, just enough to show as a line
  // between two planks.
  b.Box({0.f, h * 0.5f, 0.f}, {w + 0.006f, 0.014f, d + 0.006f}, groove);
  // A rounded lid and the gold straps over it.
  Fin(b, HalfDisc(d * 0.5f, 0.2f, 6), w - 0.02f, {0.f, h, 0.f}, woodDark, wood);
  for (float x : {-0.25f, 0.25f}) {
    // The strap's arc is 0.015 larger than the lid's in both radii, so it lies evenly over the
    // curve. Both use six steps, which keeps their facets parallel.
    Fin(b, HalfDisc(d * 0.5f + 0.015f, 0.215f, 6), 0.07f, {x, h, 0.f}, goldDark, gold);
    b.Box({x, h * 0.5f, 0.f}, {0.07f, h + 0.004f, d + 0.02f}, gold);
  }
  // The band is centred on the height where box and lid meet and stands out from both, so it
  // covers the joint.
  b.Box({0.f, h, 0.f}, {w + 0.02f, 0.045f, d + 0.02f}, gold);
  b.RoundedBox({0.f, h - 0.03f, d * 0.5f + 0.02f}, {0.14f, 0.16f, 0.04f}, 0.012f, gold);
  // The lock plate ends at 0.04 in front of the box and the keyhole at 0.044, so the dark slot
  // stays visible. Moving the plate means moving this too.
  b.Box({0.f, h - 0.045f, d * 0.5f + 0.041f}, {0.03f, 0.055f, 0.006f}, keyhole);
}

void Crown(MeshBuilder& b) {
  const Color gold = Hex(0xFFC93C), goldDark = Hex(0xE0A21B), pearl = Hex(0xFFF8E1);
  const Color gems[] = {Hex(0xE53935), Hex(0x1E88E5), Hex(0x43A047)};
  // The outline returns to its first point, which makes a hollow ring with an outer wall, a top,
  // an inner wall and a bottom, open in the middle. Band 0 is the outer wall.
  b.Lathe({{0.34f, 0.f}, {0.34f, 0.2f}, {0.3f, 0.2f}, {0.3f, 0.f}, {0.34f, 0.f}}, 10,
          [&](int band, int) { return band == 0 ? gold : goldDark; });
  for (int k = 0; k < 5; ++k) {
    // Points: flat four-sided pyramids standing on the band.
    b.Push(Rotate({0.f, 72.f * static_cast<float>(k), 0.f}) * Translate({0.f, 0.19f, 0.32f}));
    // The flattening has its own push so that it can be undone before the pearl is added;
    // otherwise the pearl would be squashed as well.
    b.Push(Scale({1.f, 1.f, 0.4f}));
    // The start angle of 45 degrees turns the pyramid so that a flat side faces outwards and not
    // an edge. Its foot is 0.01 below the top of the band, which hides the join.
    b.Lathe(
        {{0.f, 0.f}, {0.15f, 0.f}, {0.f, 0.25f}}, 4,
        [&](int, int sector) { return sector % 2 ? goldDark : gold; }, Shade::Flat, 45.f);
    b.Pop();
    b.Sphere({0.f, 0.26f, 0.f}, 0.04f, 5, 3, pearl);
    b.Pop();
    // The extra 36 degrees is half the spacing of the points, so each gem sits between two of
    // them. Five gems over three colours give red, blue, green, red, blue.
    b.Push(Rotate({0.f, 72.f * static_cast<float>(k) + 36.f, 0.f}) * Translate({0.f, 0.1f, 0.345f}) *
           Scale({1.f, 1.f, 0.5f}));
    b.Sphere({0.f, 0.f, 0.f}, 0.05f, 4, 2, gems[k % 3], Shade::Flat);
    b.Pop();
  }
}

void SpeedStar(MeshBuilder& b) {
  const Color light = Hex(0xFFE45C), dark = Hex(0xFFC928), side = Hex(0xFF9F1C);
  const float outer = 0.5f, inner = 0.22f, rim = 0.05f, bulge = 0.16f;
  const Vec3 center(0.f, 0.5f, 0.f);
  std::vector<Vec3> points;
  for (int k = 0; k < 10; ++k) {
    // Starting at a quarter turn makes point 0 an outer tip that points straight up. The ten
    // points are 36 degrees apart and alternate between the outer and the inner radius.
    const float a = kPi * 0.5f + kPi * static_cast<float>(k) / 5.f;
    const float r = k % 2 ? inner : outer;
    points.push_back(center + Vec3(r * std::cos(a), r * std::sin(a), 0.f));
  }
  // Each arm is two facets, one lit and one shaded, so the star reads as puffy.
  for (float face : {1.f, -1.f}) {
    const Vec3 tip = center + Vec3(0.f, 0.f, face * bulge);
    for (int k = 0; k < 10; ++k) {
      const Vec3 p0 = points[k] + Vec3(0.f, 0.f, face * rim),
                 p1 = points[(k + 1) % 10] + Vec3(0.f, 0.f, face * rim);
      // The line from the star's centre to the middle of the facet points outwards on either face,
      // so it tells the builder which way to turn the triangle.
      const Vec3 mid = (tip + p0 + p1) / 3.f;
      // An even k runs from an outer tip to an inner corner and an odd k back out, so the two
      // halves of an arm get different shades.
      b.PolygonFacing({tip, p0, p1}, mid - center, k % 2 ? dark : light);
    }
  }
  for (int k = 0; k < 10; ++k) {
    const Vec3& p0 = points[k];
    const Vec3& p1 = points[(k + 1) % 10];
    // This wall joins the front and back outlines, 0.05 either side of the middle plane. Without
    // it the star would be open along its edge.
    b.PolygonFacing({p0 + Vec3(0.f, 0.f, rim), p1 + Vec3(0.f, 0.f, rim), p1 - Vec3(0.f, 0.f, rim),
                     p0 - Vec3(0.f, 0.f, rim)},
                    (p0 + p1) * 0.5f - center, side);
  }
}

void ScaleGem(MeshBuilder& b) {
  // The five points make four bands: the lower cone, a thin girdle from 0.52 to 0.58, the sloping
  // crown and the flat top. The colour switch below depends on that order.
  const std::vector<Vec2> profile = {{0.f, 0.f}, {0.5f, 0.52f}, {0.5f, 0.58f}, {0.32f, 0.8f}, {0.f, 0.8f}};
  b.Lathe(profile, 8, [](int band, int sector) {
    switch (band) {
      case 0:
        return sector % 2 ? Hex(0x7B2FF2) : Hex(0x9B4DFF);
      case 1:
        return Hex(0xC48BFF);
      case 2:
        return sector % 2 ? Hex(0xB36BFF) : Hex(0xD3A4FF);
      default:
        return Hex(0xEBD6FF);
    }
  });
}

void Whirlpool(MeshBuilder& b) {
  // A shallow funnel, lowest in the middle. The grid itself twists towards the eye, so the foam
  // arms are whole sectors and keep clean edges.
  const int sectors = 24, period = 6;
  // rim and depth also fix the inner end of the outside wall built last, so funnel and wall meet
  // at radius 0.46 and height 0.12.
  const float rim = 0.46f, depth = 0.12f, twist = 2.3f;
  const Color skirt = Hex(0x1565C0), foam = Hex(0xF2FBFF), eye = Hex(0x0B2F73);
  const Color armOut = Hex(0xA8E0FF), armIn = Hex(0x3A8EE0), gapOut = Hex(0x2F8FE0), gapIn = Hex(0x0D4AA8);
  // The radii must fall from rim to exactly 0, because the last entry closes the funnel at its
  // centre.
  std::vector<float> radii = {rim, 0.4f, 0.33f, 0.26f, 0.2f, 0.14f, 0.09f, 0.05f, 0.f};
  // The power below 1 keeps the outer part shallow and makes the fall steeper towards the middle.
  // It gives 0 at the centre and depth at the rim.
  auto height = [&](float r) { return depth * std::pow(r / rim, 0.6f); };
  // The slope is measured numerically because the exact derivative grows without limit at radius
  // 0. Both sample points are clamped to 0 and rim and the real distance between them is the
  // divisor, so at the ends this becomes a one-sided difference.
  auto slope = [&](float r) {
    const float dr = 0.002f;
    return (height(std::min(r + dr, rim)) - height(std::max(r - dr, 0.f))) /
           (std::min(r + dr, rim) - std::max(r - dr, 0.f));
  };
  // There is no twist at the rim and the full 2.3 radians at the centre. Rings share this
  // function, so their corners line up although the sectors bend.
  auto angle = [&](int j, float r) {
    return 2.f * kPi * static_cast<float>(j) / static_cast<float>(sectors) + twist * (1.f - r / rim);
  };
  auto at = [&](int j, float r) {
    const float a = angle(j, r);
    return Vec3(r * std::sin(a), height(r), r * std::cos(a));
  };
  // The twist only slides points round the axis and height depends on the radius alone, so the
  // normal needs just the radial slope: it leans inwards as the funnel steepens.
  auto normal = [&](int j, float r) {
    const float a = angle(j, r);
    const Vec2 n = glm::normalize(Vec2(-slope(r), 1.f));  // (radial, up)
    return Vec3(n.x * std::sin(a), n.y, n.x * std::cos(a));
  };
  for (size_t i = 0; i + 1 < radii.size(); ++i) {
    const float r0 = radii[i], r1 = radii[i + 1];
    for (int j = 0; j < sectors; ++j) {
      const bool arm = j % period < 2;
      const bool inner = i + 2 == radii.size();
      auto paint = [&](float r) {
        if (inner) return eye;
        const float t = r / rim;
        return arm ? glm::mix(armIn, armOut, t) : glm::mix(gapIn, gapOut, t);
      };
      const Vec3 p1[3] = {at(j, r0), at(j + 1, r0), at(j + 1, r1)};
      const Vec3 n1[3] = {normal(j, r0), normal(j + 1, r0), normal(j + 1, r1)};
      // On the innermost ring r1 is 0, so the last two corners coincide and this half covers no
      // area; the first triangle fills the sector alone.
      const Vec3 p2[3] = {at(j, r0), at(j + 1, r1), at(j, r1)};
      const Vec3 n2[3] = {normal(j, r0), normal(j + 1, r1), normal(j, r1)};
      // Each ring is a shade darker towards the eye.
      b.SmoothTriangle(p1, n1, paint(0.5f * (r0 + r1)));
      b.SmoothTriangle(p2, n2, paint(0.5f * (r0 + r1)));
    }
  }
  // The foam lip and the outside wall.
  b.Lathe(
      {{0.5f, 0.f}, {0.5f, 0.1f}, {rim, depth}}, sectors,
      [&](int band, int) { return band == 0 ? skirt : foam; }, Shade::Smooth);
}

void Water(MeshBuilder& b) {
  // A 64 x 64 grid of vertices over the unit square; the renderer moves them as waves.
  constexpr int n = 63;
  const Color sea = Hex(0x33B5E5);
  // Cells run from 0 to 62 but vertices from 0 to 63, which map to exactly -0.5 and 0.5.
  auto at = [](int i) { return -0.5f + static_cast<float>(i) / static_cast<float>(n); };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      b.Quad({at(i), 0.f, at(j)}, {at(i), 0.f, at(j + 1)}, {at(i + 1), 0.f, at(j + 1)},
             {at(i + 1), 0.f, at(j)}, sea);
}

}  // namespace art::models
