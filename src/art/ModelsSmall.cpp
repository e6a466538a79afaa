// Small floating things: each stays under 300 vertices because a match scatters hundreds of them.
#include <cmath>

#include "art/Models.h"

namespace art::models {

// ---------------------------------------------------------------------------------------------
// Shared bits

void Body(MeshBuilder& b, const std::vector<Vec2>& profile, const Vec2& squash, float axisY,
          const MeshBuilder::PartColor& color, int segments, Shade shade) {
  // The steps apply from right to left. The turn about x lays the profile's axis along +z, the
  // scale then flattens the cross-section in x and y without changing the length, and the lift
  // comes last. The profile's first point is therefore the rear end, at z 0.
  b.Push(Translate({0.f, axisY, 0.f}) * Scale({squash.x, squash.y, 1.f}) * Rotate({90.f, 0.f, 0.f}));
  b.Lathe(profile, segments, color, shade);
  b.Pop();
}

// Body's turn brings sector angle 0 to the underside, so the belly is centred there. segments must
// match the number given to Body, or the angles will be wrong. The values are captured by copy
// because the returned function outlives this call.
MeshBuilder::PartColor Belly(const Color& back, const Color& belly, int segments, float bellyDegrees) {
  return [=](int, int sector) {
    float a = 360.f * (static_cast<float>(sector) + 0.5f) / static_cast<float>(segments);
    // Folding the angle at 180 treats left and right alike. With 8 segments and 120 degrees,
    // sectors 0 and 7 both come to 22.5 and are belly, while 1 and 6 come to 67.5 and are back.
    if (a > 180.f) a = 360.f - a;
    return a < bellyDegrees * 0.5f ? belly : back;
  };
}

// The outline's origin lands on the given point, positive x pointing forwards and y staying
// upright. Thickness is therefore measured across the model, which also lets the chest use this
// for its lid and straps.
void Fin(MeshBuilder& b, const std::vector<Vec2>& outline, float thickness, const Vec3& at,
         const Color& color, const Color& edge) {
  // Turning -90 degrees about y takes the outline's x to +z and its depth to x.
  b.Push(Translate(at) * Rotate({0.f, -90.f, 0.f}));
  b.Extrude(outline, thickness, color, edge);
  b.Pop();
}

void FlatFin(MeshBuilder& b, const std::vector<Vec2>& outline, float thickness, const Vec3& at,
             const Color& color, const Color& edge) {
  // Turning 90 degrees about x takes the outline's y to +z and its depth to y.
  b.Push(Translate(at) * Rotate({90.f, 0.f, 0.f}));
  b.Extrude(outline, thickness, color, edge);
  b.Pop();
}

void Eyes(MeshBuilder& b, const Vec3& at, float spread, float size, bool whites) {
  const Color pupil = Hex(0x1B1B2F);
  for (float side : {-1.f, 1.f}) {
    const Vec3 c = at + Vec3(side * spread, 0.f, 0.f);
    if (whites) {
      b.Sphere(c, size, 6, 4, Hex(0xFFFFFF));
      // The pupil is moved outwards, up and forwards by about 0.64 of the eye's size and has a
      // radius of 0.6, so it stands out of the white by roughly a quarter of the size.
      b.Sphere(c + Vec3(side * size * 0.45f, size * 0.1f, size * 0.45f), size * 0.6f, 5, 3, pupil);
    } else {
      b.Sphere(c, size, 5, 3, pupil);
    }
  }
}

// A hash rather than a random generator, so the same seed gives the same value and models come out
// identical each time.
float Jitter(int seed) {
  // The arithmetic is unsigned because the products overflow: unsigned values wrap by definition,
  // whereas signed overflow would be undefined.
  uint32_t h = static_cast<uint32_t>(seed) * 2654435761u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  // The low 16 bits are mapped to -1 for 0 and +1 for 65535, both ends included. Seed 0 hashes to
  // 0 and so gives exactly -1.
  return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.f;
}

// ---------------------------------------------------------------------------------------------
// Models

void Buoy(MeshBuilder& b) {
  const Color red = Hex(0xE53935), white = Hex(0xF7F7F2), dark = Hex(0x37474F);
  // A round float in red and white bands.
  const std::vector<Vec2> floatProfile = {{0.f, 0.f},     {0.24f, 0.f},   {0.34f, 0.08f}, {0.36f, 0.18f},
                                          {0.32f, 0.28f}, {0.22f, 0.34f}, {0.f, 0.34f}};
  // One colour for each strip between the seven profile points. A new point needs a new entry
  // here, since the lookup is not checked.
  const Color bands[] = {red, red, white, red, white, red};
  b.Lathe(floatProfile, 8, [&](int band, int) { return bands[band]; });
  // A striped tower with the lamp on top.
  b.Lathe({{0.f, 0.34f}, {0.12f, 0.34f}, {0.09f, 0.56f}, {0.07f, 0.72f}, {0.f, 0.72f}}, 6,
          [&](int band, int) { return band == 2 ? white : red; });
  // The plate ends at 0.75 and the lamp reaches down to 0.745, so the lamp sits in it without a
  // gap.
  b.Cylinder({0.f, 0.72f, 0.f}, 0.11f, 0.03f, 6, dark);
  b.Sphere({0.f, 0.82f, 0.f}, 0.075f, 6, 4, Hex(0xFFE14D));
}

void Barrel(MeshBuilder& b) {
  const Color hoop = Hex(0x5D6770), lid = Hex(0xC47A3A);
  const Color staves[] = {Hex(0xB5651D), Hex(0x9C5524)};
  // The length of 0.6 and the largest radius of 0.36 are repeated in the move below, which centres
  // the barrel on x and lets its side touch y 0. Change them together.
  const std::vector<Vec2> profile = {{0.f, 0.f},     {0.31f, 0.f},   {0.325f, 0.06f}, {0.35f, 0.15f},
                                     {0.36f, 0.26f}, {0.36f, 0.34f}, {0.35f, 0.45f},  {0.325f, 0.54f},
                                     {0.31f, 0.6f},  {0.f, 0.6f}};
  // Floating on its side, so the hoops and staves show from the camera.
  b.Push(Translate({0.3f, 0.36f, 0.f}) * Rotate({0.f, 0.f, 90.f}));
  // Ten points give nine bands: 0 and 8 are the lids, 1, 4 and 7 the hoops, and the rest show
  // staves that alternate by sector.
  b.Lathe(profile, 8, [&](int band, int sector) {
    if (band == 0 || band == 8) return lid;
    if (band == 1 || band == 4 || band == 7) return hoop;
    return staves[sector % 2];
  });
  b.Pop();
}

void Duck(MeshBuilder& b) {
  const Color yellow = Hex(0xFFD21F), wing = Hex(0xF5B800), beak = Hex(0xFF8A1F);
  b.Push(Pose({0.f, 0.26f, -0.04f}, {}, {0.4f, 0.27f, 0.5f}));
  // A sphere of radius 1 lets the sizes in the pose serve directly as the body's half extents.
  b.Sphere({0.f, 0.f, 0.f}, 1.f, 8, 6, yellow);
  b.Pop();
  // A perky tail at the back.
  b.Push(Pose({0.f, 0.3f, -0.46f}, {-55.f, 0.f, 0.f}));
  b.Cone({0.f, 0.f, 0.f}, 0.14f, 0.2f, 5, yellow);
  b.Pop();
  for (float side : {-1.f, 1.f}) {
    // The side factor mirrors both the position and the roll, so the wings tilt in opposite
    // directions.
    b.Push(Pose({side * 0.36f, 0.32f, -0.08f}, {0.f, 0.f, side * -15.f}, {0.08f, 0.14f, 0.3f}));
    b.Sphere({0.f, 0.f, 0.f}, 1.f, 6, 4, wing);
    b.Pop();
  }
  b.Sphere({0.f, 0.66f, 0.2f}, 0.22f, 8, 6, yellow);
  b.Push(Pose({0.f, 0.62f, 0.36f}, {90.f, 0.f, 0.f}, {1.2f, 1.f, 0.55f}));
  // The beak's base is at z 0.36, inside the head, which reaches to 0.42, so the open joint is
  // hidden.
  b.Cone({0.f, 0.f, 0.f}, 0.1f, 0.18f, 6, beak);
  b.Pop();
  Eyes(b, {0.f, 0.71f, 0.36f}, 0.1f, 0.035f, false);
}

void SmallFish(MeshBuilder& b) {
  const Color orange = Hex(0xFF7A1A), white = Hex(0xFFFFFF), fin = Hex(0xFF9E45);
  const std::vector<Vec2> profile = {{0.f, 0.f},    {0.07f, 0.04f}, {0.15f, 0.18f}, {0.18f, 0.34f},
                                     {0.16f, 0.5f}, {0.09f, 0.62f}, {0.f, 0.66f}};
  // A white band behind the head, like a reef fish.
  b.Push(Translate({0.f, 0.f, 0.18f}));
  Body(
      b, profile, {0.75f, 1.f}, 0.2f, [&](int band, int) { return band == 3 ? white : orange; }, 7);
  // Negative outline x points backwards, which makes a notched tail. Its root is 0.03 ahead of the
  // body's rear end so that the two overlap.
  Fin(b, {{0.f, 0.f}, {-0.2f, 0.15f}, {-0.15f, 0.f}, {-0.2f, -0.15f}}, 0.04f, {0.f, 0.2f, 0.03f}, fin,
      orange);
  // The fin's base is at 0.35, below the body's highest point of 0.2 + 0.18 = 0.38, so it grows
  // out of the back.
  Fin(b, {{0.16f, 0.f}, {0.36f, 0.f}, {0.2f, 0.11f}}, 0.03f, {0.f, 0.35f, 0.f}, fin, orange);
  Eyes(b, {0.f, 0.24f, 0.52f}, 0.085f, 0.03f, false);
  b.Pop();
}

void Bottle(MeshBuilder& b) {
  const Color glass = Hex(0x3CBF7A), dark = Hex(0x2A9A60), paper = Hex(0xFFF3D6), cork = Hex(0xB07A45);
  // The points at 0.12 and 0.32 do not change the shape; they cut the straight wall so that band 2
  // can be the paper. The length of 0.76 and the radius of 0.18 are matched by the move below,
  // which centres the bottle and rests it on y 0.
  const std::vector<Vec2> profile = {{0.f, 0.f},     {0.18f, 0.f},   {0.18f, 0.12f}, {0.18f, 0.32f},
                                     {0.18f, 0.4f},  {0.07f, 0.55f}, {0.07f, 0.66f}, {0.05f, 0.66f},
                                     {0.05f, 0.76f}, {0.f, 0.76f}};
  // Lying on the water, the rolled message showing as a paper band.
  b.Push(Translate({-0.38f, 0.18f, 0.f}) * Rotate({0.f, 0.f, -90.f}));
  b.Lathe(
      profile, 8,
      [&](int band, int) {
        if (band == 0) return dark;
        if (band == 2) return paper;
        if (band >= 6) return cork;
        return glass;
      },
      Shade::Smooth);
  b.Pop();
}

void Crate(MeshBuilder& b) {
  const Color board = Hex(0xE0A85E), frame = Hex(0x9A6232), brace = Hex(0xB8793D);
  const float s = 0.8f, h = s * 0.5f, post = 0.12f;
  // The boards are 0.02 smaller than the frame, so they sit 0.01 behind it on each side.
  b.Box({0.f, h, 0.f}, Vec3(s - 0.02f), board);
  for (float y : {0.05f, s - 0.05f}) b.Box({0.f, y, 0.f}, {s, 0.1f, s}, frame);
  // The lid's boards show inside the top frame.
  b.Box({0.f, s + 0.004f, 0.f}, {s - 2.f * post, 0.008f, s - 2.f * post}, board);
  for (float x : {-1.f, 1.f})
    for (float z : {-1.f, 1.f})
      b.Box({x * (h - post * 0.5f), h, z * (h - post * 0.5f)}, {post, s - 0.02f, post}, frame);
  // One diagonal brace on each side.
  const float inner = s - 2.f * post;
  const float rise = s - 0.2f;
  // The opening between the posts is 0.56 wide and the rise is 0.6, a diagonal of about 0.82. The
  // brace takes 0.9 of it, about 0.74, at an angle of about 47 degrees.
  const float length = 0.9f * std::sqrt(inner * inner + rise * rise);
  const float angle = std::atan2(rise, inner) * 57.2958f;
  for (int side = 0; side < 4; ++side) {
    // The move happens before the quarter turn, so one placement serves all four sides. The
    // brace's outer face is at 0.41 and the frame's at 0.4, which keeps it in front. The angle
    // changes sign from side to side.
    b.Push(Rotate({0.f, 90.f * static_cast<float>(side), 0.f}) * Translate({0.f, h, h - 0.005f}) *
           Rotate({0.f, 0.f, side % 2 ? angle : -angle}));
    b.Box({0.f, 0.f, 0.f}, {length, 0.09f, 0.03f}, brace);
    b.Pop();
  }
}

void Ball(MeshBuilder& b) {
  const Color white = Hex(0xFFFFFF);
  const Color gores[] = {Hex(0xF44336), white, Hex(0x2196F3), white, Hex(0xFFC107), white};
  const int rings = 7;
  b.Sphere({0.f, 0.5f, 0.f}, 0.5f, 12, rings, [&](int band, int sector) {
    if (band == 0 || band == rings - 1) return white;
    // Twelve sectors taken in pairs give six panels, so changing the segment count also changes
    // their width.
    return gores[(sector / 2) % 6];
  });
}

void LifeRing(MeshBuilder& b) {
  const Color red = Hex(0xF0452F), white = Hex(0xFFFFFF);
  // The tube's radius equals its height of 0.12, so the ring rests on y 0. Sixteen sectors in
  // pairs make eight blocks, four of each colour.
  b.Torus({0.f, 0.12f, 0.f}, 0.38f, 0.12f, 16, 6,
          [&](int, int sector) { return (sector / 2) % 2 ? white : red; });
}

}  // namespace art::models
