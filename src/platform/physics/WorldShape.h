#pragma once
// A collider's shape placed in the world, and the exact touch and ray tests between such shapes.
// The physics world keeps one per collider; the broadphase only narrows down the candidates.
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

namespace tw {

class Collider;

struct WorldShape {
  bool sphere = false;
  Vec3 centre{0.f};
  Vec3 axes[3] = {kRight, kUp, kForward};  // orthonormal box axes in world space
  Vec3 half{0.f};                          // box half extents along the axes
  float radius = 0.f;                      // sphere radius

  static WorldShape Of(const Collider& collider);

  bool Finite() const;
  tw::Bounds Bounds() const;
  // Touching counts: shapes that only meet at their surfaces overlap.
  bool TouchesSphere(const Vec3& c, float r) const;
  bool Touches(const WorldShape& other) const;
  // Where a ray from outside first enters the shape, within maxDistance along the unit direction.
  bool Ray(const Vec3& origin, const Vec3& dir, float maxDistance, float& distance, Vec3& normal) const;
};

}  // namespace tw
