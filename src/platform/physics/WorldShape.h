#pragma once
// A collider's shape placed in the world, and the exact touch and ray tests between such shapes.
// The physics world keeps one per collider; the broadphase only narrows down the candidates.
#include <cmath>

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
  // Touching counts: shapes that only meet at their surfaces overlap. Inline: a crowd of whirlpools
  // tests thousands of pairs a step.
  bool TouchesSphere(const Vec3& c, float r) const {
    const Vec3 d = c - centre;
    if (sphere) {
      const float reach = radius + r;
      return glm::dot(d, d) <= reach * reach;
    }
    // Distance from the sphere's centre to the nearest point of the box.
    float dist2 = 0.f;
    for (int i = 0; i < 3; ++i) {
      const float along = glm::dot(d, axes[i]);
      const float outside = std::fabs(along) - half[i];
      if (outside > 0.f) dist2 += outside * outside;
    }
    return dist2 <= r * r;
  }
  bool Touches(const WorldShape& other) const {
    if (other.sphere) return TouchesSphere(other.centre, other.radius);
    if (sphere) return other.TouchesSphere(centre, radius);
    return TouchesBox(other);
  }
  // Two boxes (both not spheres).
  bool TouchesBox(const WorldShape& other) const;
  // Where a ray from outside first enters the shape, within maxDistance along the unit direction.
  bool Ray(const Vec3& origin, const Vec3& dir, float maxDistance, float& distance, Vec3& normal) const;
};

}  // namespace tw
