/*
 * Tests a box against a point or another box by comparing centre distances with half sizes per
 * axis; touching faces count as inside.
 */
#include "platform/physics/Bounds.h"

#include <cmath>

namespace tw {

bool Bounds::Contains(const Vec3& p) const {
  const Vec3 d = glm::abs(p - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vec3 d = glm::abs(other.center - center);
  const Vec3 reach = extents + other.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

}  // namespace tw
