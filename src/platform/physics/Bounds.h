#pragma once
// An axis-aligned box in world space (a collider's extent, a query's region).
#include "platform/core/Math.h"

namespace tw {

struct Bounds {
  Vec3 center{0.f};
  Vec3 extents{0.f};  // half the size on each axis

  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.f; }
  bool Contains(const Vec3& p) const;
  bool Intersects(const Bounds& other) const;
};

}  // namespace tw
