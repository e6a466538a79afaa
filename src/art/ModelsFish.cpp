// Big fish: round bodies with pale bellies, tall fins that read from above, chunky tails.
#include "art/Models.h"

namespace art::models {

namespace {

// The same fin on both sides: `outline` is the right one, in (x, z) outward from the body.
void FinPair(MeshBuilder& b, const std::vector<Vec2>& outline, const Vec3& rightRoot, float droopDegrees,
             const Color& color, const Color& edge) {
  // The left fin needs three sign changes: the outline's x, the root's x and the droop angle.
  // Missing one would detach the fin or raise it instead of lowering it.
  for (float side : {-1.f, 1.f}) {
    std::vector<Vec2> mirrored = outline;
    for (Vec2& p : mirrored) p.x *= side;
    // The frame puts the origin at the root and FlatFin draws there, so the fin droops about its
    // root line at x = 0 rather than about the body's axis.
    b.Push(Translate({rightRoot.x * side, rightRoot.y, rightRoot.z}) *
           Rotate({0.f, 0.f, -side * droopDegrees}));
    FlatFin(b, mirrored, 0.03f, {0.f, 0.f, 0.f}, color, edge);
    b.Pop();
  }
}

}  // namespace

void Shark(MeshBuilder& b) {
  const Color grey = Hex(0x7D8FA3), belly = Hex(0xF1F4F7), edge = Hex(0x66778A);
  // The same count goes to Belly and to Body. If they differed, the pale sectors would no longer
  // cover the intended angle.
  const int seg = 12;
  const float axis = 0.13f;
  // Radii are scaled by the squash, so the thickest ring reaches 0.15 * 0.85 = 0.1275 below the
  // axis at 0.13, leaving the underside just above y = 0.
  Body(b,
       {{0.f, 0.f},
        {0.035f, 0.04f},
        {0.08f, 0.18f},
        {0.135f, 0.4f},
        {0.15f, 0.56f},
        {0.135f, 0.72f},
        {0.1f, 0.86f},
        {0.05f, 0.95f},
        {0.f, 0.99f}},
       {0.9f, 0.85f}, axis, Belly(grey, belly, seg, 110.f), seg);
  // Tall tail, upper lobe bigger.
  Fin(b,
      {{0.03f, 0.02f},
       {-0.1f, 0.1f},
       {-0.2f, 0.3f},
       {-0.12f, 0.08f},
       {-0.1f, 0.f},
       {-0.16f, -0.15f},
       {-0.05f, -0.04f},
       {0.03f, -0.02f}},
      0.035f, {0.f, axis, 0.03f}, grey, edge);
  // The fin that everyone looks for, swept back.
  Fin(b, {{0.38f, 0.f}, {0.64f, 0.f}, {0.5f, 0.14f}, {0.34f, 0.32f}}, 0.04f, {0.f, axis + 0.07f, 0.f}, grey,
      edge);
  // The base at y = 0.17 lies inside the back, whose top is near 0.19 to 0.2 here, so no gap shows
  // along the curve.
  Fin(b, {{0.14f, 0.f}, {0.22f, 0.f}, {0.12f, 0.08f}}, 0.025f, {0.f, axis + 0.04f, 0.f}, grey, edge);
  // With 15 degrees of droop the tip at 0.24 ends about 0.33 from the centre line and 0.06 below
  // its root.
  FinPair(b, {{0.f, 0.06f}, {0.24f, -0.1f}, {0.2f, -0.14f}, {0.f, -0.04f}}, {0.1f, axis - 0.05f, 0.6f}, 15.f,
          grey, edge);
  // The body is about 0.087 wide to each side at this point, so a spread of 0.08 leaves the eyes
  // partly sunk in it.
  Eyes(b, {0.f, axis + 0.035f, 0.84f}, 0.08f, 0.022f, false);
}

void Whale(MeshBuilder& b) {
  const Color blue = Hex(0x3F7FD6), belly = Hex(0xCFE4F8), edge = Hex(0x3268B5), spray = Hex(0xE6F7FF);
  const int seg = 12;
  const float axis = 0.21f;
  Body(b,
       {{0.f, 0.f},
        {0.06f, 0.04f},
        {0.12f, 0.16f},
        {0.2f, 0.36f},
        {0.25f, 0.56f},
        {0.265f, 0.7f},
        {0.245f, 0.82f},
        {0.19f, 0.92f},
        {0.1f, 0.98f},
        {0.f, 1.f}},
       {1.f, 0.8f}, axis, Belly(blue, belly, seg, 130.f), seg);
  // Both flukes are one outline, with the right half first and then its mirror image in reverse
  // order. A change to one point needs the same change at its twin with x negated.
  FlatFin(b,
          {{0.f, 0.04f},
           {0.1f, 0.f},
           {0.24f, -0.1f},
           {0.29f, -0.19f},
           {0.16f, -0.14f},
           {0.05f, -0.12f},
           {0.f, -0.08f},
           {-0.05f, -0.12f},
           {-0.16f, -0.14f},
           {-0.29f, -0.19f},
           {-0.24f, -0.1f},
           {-0.1f, 0.f}},
          0.045f, {0.f, axis + 0.03f, 0.05f}, blue, edge);
  FinPair(b, {{0.f, 0.05f}, {0.22f, -0.08f}, {0.2f, -0.15f}, {0.f, -0.05f}}, {0.2f, axis - 0.08f, 0.6f}, 25.f,
          blue, edge);
  Eyes(b, {0.f, axis - 0.01f, 0.81f}, 0.2f, 0.032f, true);
  // A little spout of spray from the blowhole.
  b.Frustum({0.f, axis + 0.17f, 0.72f}, 0.035f, 0.02f, 0.12f, 6, spray);
  // The ball's lowest point is below the top of the spout, and the side balls overlap it, so the
  // spray holds together as one clump.
  b.Sphere({0.f, axis + 0.32f, 0.72f}, 0.06f, 6, 4, spray);
  for (float side : {-1.f, 1.f}) b.Sphere({side * 0.07f, axis + 0.28f, 0.72f}, 0.045f, 6, 4, spray);
}

void Dolphin(MeshBuilder& b) {
  const Color blue = Hex(0x4F8FCB), belly = Hex(0xE3EEF8), edge = Hex(0x3F78B0);
  const int seg = 12;
  const float axis = 0.13f;
  // The radius drops quickly from 0.08 to 0.032 between z = 0.8 and 0.88 and then stays thin,
  // which forms the beak. The squash narrows x only, so the body is taller than it is wide.
  Body(b,
       {{0.f, 0.f},
        {0.03f, 0.04f},
        {0.07f, 0.18f},
        {0.12f, 0.4f},
        {0.13f, 0.56f},
        {0.115f, 0.7f},
        {0.08f, 0.8f},
        {0.05f, 0.85f},
        {0.032f, 0.88f},
        {0.026f, 0.96f},
        {0.f, 0.99f}},
       {0.85f, 1.f}, axis, Belly(blue, belly, seg, 120.f), seg);
  Fin(b, {{0.4f, 0.f}, {0.6f, 0.f}, {0.52f, 0.08f}, {0.38f, 0.18f}, {0.33f, 0.2f}, {0.42f, 0.1f}}, 0.035f,
      {0.f, axis + 0.08f, 0.f}, blue, edge);
  FlatFin(b,
          {{0.f, 0.03f},
           {0.06f, 0.f},
           {0.17f, -0.08f},
           {0.15f, -0.13f},
           {0.04f, -0.08f},
           {0.f, -0.06f},
           {-0.04f, -0.08f},
           {-0.15f, -0.13f},
           {-0.17f, -0.08f},
           {-0.06f, 0.f}},
          0.03f, {0.f, axis, 0.03f}, blue, edge);
  FinPair(b, {{0.f, 0.04f}, {0.14f, -0.07f}, {0.12f, -0.11f}, {0.f, -0.03f}}, {0.09f, axis - 0.06f, 0.62f},
          25.f, blue, edge);
  // Set at z = 0.77, just behind where the head narrows into the beak.
  Eyes(b, {0.f, axis + 0.015f, 0.77f}, 0.07f, 0.018f, false);
}

}  // namespace art::models
