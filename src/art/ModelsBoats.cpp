// Boats, ships and the lighthouse. Hulls are lofted through a few stations from stern to bow.
#include <algorithm>
#include <vector>

#include "art/Models.h"

namespace art::models {

namespace {

// One cross-section of a hull: position along the boat, half-width, gunwale height, keel height.
struct Station {
  // Stations are listed by rising z. Where w is 0 the whole section collapses onto the line x = 0,
  // which is how the last station of each hull here closes the bow to an upright edge.
  float z, w, h, k;
};

// The callers fill this by position, so the field order matters. rim and inner are read only for
// an open hull and deck only for a decked one.
struct HullPaint {
  Color upper, lower, rim, inner, deck;
};

// An open hull (rim, inside) or a decked one, lofted through the stations from stern to bow. The
// outside is painted `upper` above the waterline and `lower` below it.
void Hull(MeshBuilder& b, const std::vector<Station>& stations, const HullPaint& paint, bool open,
          float thickness) {
  std::vector<std::vector<Vec3>> sections;
  for (const Station& s : stations) {
    // The bend in the side sits 45% of the way from keel to gunwale and doubles as the paint
    // waterline. With k = 0 and h = 0.27 it is at 0.1215.
    const float mid = s.k + 0.45f * (s.h - s.k);
    // The ring runs from the left gunwale down, under the keel and up to the right gunwale. With
    // sections going towards +z, this order makes Loft's faces point outward without `flip`;
    // reversing it would turn the hull inside out.
    std::vector<Vec3> ring = {{-s.w, s.h, s.z},       {-0.9f * s.w, mid, s.z}, {-0.5f * s.w, s.k, s.z},
                              {0.5f * s.w, s.k, s.z}, {0.9f * s.w, mid, s.z},  {s.w, s.h, s.z}};
    if (open) {
      // Clamped so that a station narrower than the wall thickness does not push its inner points
      // across the centre line. At the bow, where w is 0, both walls meet at x = 0.
      auto in = [&](float x) { return std::max(x - thickness, 0.f); };
      const float floor = s.k + thickness;
      // The inner wall continues from the right gunwale back to the left one, so its faces point
      // into the boat. That makes 12 points instead of 6, and the colour choice below depends on
      // both counts.
      ring.insert(ring.end(), {{in(s.w), s.h, s.z},
                               {in(0.9f * s.w), mid + thickness * 0.5f, s.z},
                               {in(0.5f * s.w), floor, s.z},
                               {-in(0.5f * s.w), floor, s.z},
                               {-in(0.9f * s.w), mid + thickness * 0.5f, s.z},
                               {-in(s.w), s.h, s.z}});
    }
    sections.push_back(ring);
  }
  // The sections are closed, so segment i joins point i to the next and the last one returns to
  // point 0. Only the stern is capped, because the bow section has no area.
  b.Loft(
      sections, true,
      [&](int band, int seg) {
        if (band < 0) return paint.upper;
        // Segments 0 and 4 are the sides above the bend, and 1 to 3 the lower sides and bottom.
        // Segment 5 spans the whole deck on a 6-point ring, but on a 12-point ring it is the right
        // rim, with 11 as the left one.
        if (seg == 0 || seg == 4) return paint.upper;
        if (seg <= 3) return paint.lower;
        if (!open) return paint.deck;
        if (seg == 5 || seg == 11) return paint.rim;
        return paint.inner;
      },
      true, false);
}

// Windows as a dark band around a cabin block.
void Cabin(MeshBuilder& b, const Vec3& center, const Vec3& size, float bevel, const Color& wall,
           const Color& glass) {
  b.RoundedBox(center, size, bevel, wall);
  // The glass is 0.003 wider than the wall on each side, so it shows there without coplanar faces,
  // and shorter than the cabin in z, so its ends stay hidden. A 0.28 long cabin with a 0.03 bevel
  // gets 0.21 of glass.
  b.Box(center + Vec3(0.f, size.y * 0.08f, 0.f),
        {size.x + 0.006f, size.y * 0.34f, size.z - 2.f * bevel - 0.01f}, glass);
}

}  // namespace

void Rowboat(MeshBuilder& b) {
  const Color wood = Hex(0xD9A066), darkWood = Hex(0x8A5A32), oar = Hex(0xC8A070);
  Hull(b,
       {{-0.5f, 0.27f, 0.28f, 0.03f},
        {-0.3f, 0.33f, 0.27f, 0.f},
        {0.f, 0.35f, 0.27f, 0.f},
        {0.25f, 0.3f, 0.29f, 0.02f},
        {0.42f, 0.17f, 0.33f, 0.08f},
        {0.53f, 0.f, 0.38f, 0.2f}},
       {Hex(0x2F9BD6), Hex(0xFAFAFA), darkWood, wood, wood}, true, 0.035f);
  // The bench ends are buried in the side walls: it reaches x = 0.31, while at this height the
  // wall runs from about 0.29 to 0.33. Narrowing the hull means narrowing the bench too.
  b.Box({0.f, 0.2f, -0.05f}, {0.62f, 0.03f, 0.1f}, darkWood);
  b.Box({0.f, 0.22f, 0.24f}, {0.5f, 0.03f, 0.09f}, darkWood);
  b.Box({0.f, 0.2f, -0.38f}, {0.46f, 0.03f, 0.12f}, darkWood);
  // Oars resting in their locks, swept back and dipping.
  for (float side : {1.f, -1.f}) {
    // The rightmost transform acts first, so the oar is tilted, moved to the right side and only
    // then mirrored. One set of angles thus serves both sides.
    b.Push(Scale({side, 1.f, 1.f}) * Translate({0.33f, 0.28f, 0.02f}) * Rotate({0.f, 22.f, -14.f}));
    b.Box({0.2f, 0.f, 0.f}, {0.7f, 0.025f, 0.025f}, oar);
    // The blade starts at x = 0.44 and the shaft ends at 0.55, so the two overlap.
    b.Box({0.53f, 0.f, 0.f}, {0.18f, 0.012f, 0.08f}, oar);
    b.Pop();
  }
}

void Sailboat(MeshBuilder& b) {
  const Color white = Hex(0xFAFAFA), sailEdge = Hex(0xD5DEE8), pole = Hex(0xD0D4D8);
  Hull(b,
       {{-0.48f, 0.2f, 0.22f, 0.04f},
        {-0.3f, 0.25f, 0.22f, 0.f},
        {0.f, 0.26f, 0.22f, 0.f},
        {0.25f, 0.21f, 0.23f, 0.02f},
        {0.42f, 0.11f, 0.25f, 0.07f},
        {0.53f, 0.f, 0.27f, 0.15f}},
       {white, Hex(0xE53935), white, white, Hex(0xD9A066)}, false, 0.f);
  Cabin(b, {0.f, 0.27f, -0.14f}, {0.24f, 0.1f, 0.28f}, 0.03f, white, Hex(0x2D5F8A));
  b.Cylinder({0.f, 0.22f, 0.08f}, 0.018f, 0.98f, 6, pole);
  // The sails are let out to one side, as on a reach, so they show from behind too.
  b.Push(Translate({0.f, 0.f, 0.08f}) * Rotate({0.f, 28.f, 0.f}) * Translate({0.f, 0.f, -0.08f}));
  // The frame turns about the mast at z = 0.08, so the boom and sail keep plain boat coordinates.
  // The boom's aft end, 0.43 behind the pivot, swings about 0.2 sideways.
  b.Box({0.f, 0.37f, -0.13f}, {0.026f, 0.026f, 0.44f}, pole);
  Fin(b, {{0.06f, 0.39f}, {-0.33f, 0.39f}, {-0.17f, 0.74f}, {0.06f, 1.16f}}, 0.02f, {0.f, 0.f, 0.f}, white,
      sailEdge);
  b.Pop();
  b.Push(Translate({0.f, 0.f, 0.1f}) * Rotate({0.f, 18.f, 0.f}) * Translate({0.f, 0.f, -0.1f}));
  Fin(b, {{0.1f, 0.3f}, {0.47f, 0.27f}, {0.1f, 1.02f}}, 0.018f, {0.f, 0.f, 0.f}, Hex(0xF2F6FA), sailEdge);
  b.Pop();
  // Drawn after both frames are popped, so the pennant stays in line with the hull while the sails
  // are turned.
  Fin(b, {{0.08f, 1.1f}, {-0.1f, 1.14f}, {0.08f, 1.18f}}, 0.012f, {0.f, 0.f, 0.f}, Hex(0xFF5252),
      Hex(0xD84343));
}

void Yacht(MeshBuilder& b) {
  const Color white = Hex(0xFAFAFA), glass = Hex(0x22406B), grey = Hex(0xB8C2CC);
  Hull(b,
       {{-0.5f, 0.2f, 0.2f, 0.03f},
        {-0.3f, 0.23f, 0.2f, 0.f},
        {0.f, 0.23f, 0.2f, 0.f},
        {0.25f, 0.19f, 0.21f, 0.02f},
        {0.42f, 0.1f, 0.23f, 0.07f},
        {0.56f, 0.f, 0.25f, 0.16f}},
       {white, Hex(0x1E3A66), white, white, Hex(0xC8925A)}, false, 0.f);
  Cabin(b, {0.f, 0.265f, -0.08f}, {0.34f, 0.13f, 0.52f}, 0.04f, white, glass);
  // The upper cabin starts at y = 0.32, just below the lower roof at 0.33, so no gap or shared
  // face appears between them.
  Cabin(b, {0.f, 0.36f, -0.15f}, {0.26f, 0.08f, 0.3f}, 0.03f, white, glass);
  b.Cylinder({0.f, 0.4f, -0.18f}, 0.012f, 0.12f, 5, grey);
  b.Box({0.f, 0.52f, -0.18f}, {0.12f, 0.015f, 0.025f}, grey);
  // The top at 0.23 clears the deck, which climbs from about 0.21 to 0.224 along this panel.
  b.Box({0.f, 0.215f, 0.3f}, {0.2f, 0.03f, 0.14f}, Hex(0x4FC3F7));
}

void Ship(MeshBuilder& b) {
  const Color white = Hex(0xF7F7F7), glass = Hex(0x2B3A55), black = Hex(0x263238), red = Hex(0xE53935);
  Hull(b,
       {{-0.5f, 0.17f, 0.2f, 0.03f},
        {-0.35f, 0.2f, 0.2f, 0.f},
        {0.f, 0.2f, 0.2f, 0.f},
        {0.28f, 0.18f, 0.21f, 0.01f},
        {0.42f, 0.1f, 0.23f, 0.05f},
        {0.53f, 0.f, 0.26f, 0.12f}},
       {black, Hex(0xC62828), white, white, Hex(0xD7B88A)}, false, 0.f);
  Cabin(b, {0.f, 0.27f, -0.06f}, {0.28f, 0.14f, 0.5f}, 0.02f, white, glass);
  Cabin(b, {0.f, 0.375f, 0.09f}, {0.22f, 0.08f, 0.16f}, 0.015f, white, glass);
  for (float z : {-0.09f, -0.25f}) {
    // The funnel foot is set 0.01 below the cabin roof at 0.34. The tilt lifts its edge by up to
    // 0.008, so it stays buried.
    b.Push(Translate({0.f, 0.33f, z}) * Rotate({-8.f, 0.f, 0.f}));
    b.Cylinder({0.f, 0.f, 0.f}, 0.055f, 0.18f, 8, red);
    b.Cylinder({0.f, 0.18f, 0.f}, 0.058f, 0.045f, 8, black);
    b.Pop();
  }
  for (float side : {-1.f, 1.f})
    for (float z : {-0.22f, 0.06f}) {
      // A capsule is built along +y, so the quarter turn lays it along the boat. Starting half its
      // 0.14 length back centres it on z.
      b.Push(Translate({side * 0.165f, 0.3f, z - 0.07f}) * Rotate({90.f, 0.f, 0.f}));
      b.Capsule({0.f, 0.f, 0.f}, 0.028f, 0.14f, 6, Hex(0xFF9800), Shade::Flat);
      b.Pop();
    }
  b.Cylinder({0.f, 0.2f, 0.34f}, 0.01f, 0.26f, 5, black);
}

void Lighthouse(MeshBuilder& b) {
  const Color red = Hex(0xE53935), white = Hex(0xFAFAFA), dark = Hex(0x37474F), lamp = Hex(0xFFE066);
  b.Frustum({0.f, 0.f, 0.f}, 0.36f, 0.3f, 0.1f, 10, Hex(0x9AA5AE));
  const std::vector<Vec2> tower = {{0.f, 0.1f},     {0.22f, 0.1f},    {0.205f, 0.24f}, {0.19f, 0.38f},
                                   {0.175f, 0.52f}, {0.16f, 0.66f},   {0.145f, 0.8f},  {0.21f, 0.8f},
                                   {0.21f, 0.845f}, {0.115f, 0.845f}, {0.115f, 0.98f}, {0.155f, 0.98f},
                                   {0.f, 1.12f}};
  // Band n joins profile points n and n + 1. Band 0 is the bottom disc, 1 to 5 the striped shaft,
  // 6 to 8 the gallery, 9 the lamp room and the rest the roof, so adding a profile point shifts
  // these numbers.
  b.Lathe(tower, 10, [&](int band, int) {
    if (band == 0) return white;
    if (band <= 5) return band % 2 ? red : white;
    if (band <= 8) return dark;
    if (band == 9) return lamp;
    return red;
  });
  b.Box({0.f, 0.17f, 0.2f}, {0.1f, 0.14f, 0.04f}, Hex(0x5D4037));
}

void CargoShip(MeshBuilder& b) {
  const Color white = Hex(0xF5F5F5), glass = Hex(0x263A55);
  Hull(b,
       {{-0.5f, 0.11f, 0.12f, 0.02f},
        {-0.4f, 0.12f, 0.12f, 0.f},
        {0.3f, 0.12f, 0.12f, 0.f},
        {0.4f, 0.1f, 0.125f, 0.01f},
        {0.47f, 0.06f, 0.135f, 0.04f},
        {0.53f, 0.f, 0.145f, 0.08f}},
       {Hex(0x1F3A5F), Hex(0xC62828), white, white, Hex(0x5D6D7E)}, false, 0.f);
  Cabin(b, {0.f, 0.2f, -0.41f}, {0.2f, 0.16f, 0.1f}, 0.01f, white, glass);
  b.Box({0.f, 0.3f, -0.45f}, {0.06f, 0.06f, 0.05f}, Hex(0xEF6C00));
  b.Box({0.f, 0.345f, -0.45f}, {0.062f, 0.03f, 0.052f}, Hex(0x263238));
  // Stacks of containers in bright colours.
  const Color colors[] = {Hex(0xE74C3C), Hex(0x3498DB), Hex(0x27AE60),
                          Hex(0xF1C40F), Hex(0xE67E22), Hex(0x1ABC9C)};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 2; ++j)
      for (int layer = 0; layer < 2; ++layer) {
        // Leaves four gaps in the top layer, so 20 containers are drawn.
        if (layer == 1 && (i + j) % 3 == 0) continue;
        // The spacing exceeds the box size on each axis (0.112 against 0.104 in x), which leaves
        // thin gaps between containers.
        const Vec3 c(j ? 0.056f : -0.056f, 0.155f + 0.068f * static_cast<float>(layer),
                     -0.28f + 0.112f * static_cast<float>(i));
        // A step in i, j or layer moves the index by 3, 5 or 1 modulo 6, so direct neighbours
        // differ in colour. For i = 1, j = 1, layer 0 it is 8 % 6 = 2.
        b.Box(c, {0.104f, 0.064f, 0.106f}, colors[(i * 3 + j * 5 + layer * 7) % 6]);
      }
}

}  // namespace art::models
