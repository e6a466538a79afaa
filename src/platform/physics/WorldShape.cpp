#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace tw {

namespace {

// Sizes below this along a separating axis of nearly parallel edges count as touching: keeps the
// cross-product axes from deciding on rounding noise.
constexpr float kParallelSlack = 1e-6f;

// Separating-axis test for two oriented boxes: the 3 + 3 face axes and the 9 edge cross products.
bool BoxesTouch(const WorldShape& a, const WorldShape& b) {
  float r[3][3];
  float ar[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      ar[i][j] = std::fabs(r[i][j]) + kParallelSlack;
    }
  }
  const Vec3 d = b.centre - a.centre;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const Vec3& ea = a.half;
  const Vec3& eb = b.half;
  for (int i = 0; i < 3; ++i) {
    float rb = eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2];
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j];
    float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(tj) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      float ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
      float rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
      float tt = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(tt) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

WorldShape WorldShape::Of(const Collider& collider) {
  // Everything comes from the world matrix: its columns are the object's world axes, and their
  // lengths are the world scale (the lossy scale whenever the hierarchy has no skew).
  WorldShape s;
  const Transform& tr = *collider.transform;
  const Mat4& m = tr.LocalToWorld();
  const Vec3 col[3] = {Vec3(m[0]), Vec3(m[1]), Vec3(m[2])};
  const Vec3 len(glm::length(col[0]), glm::length(col[1]), glm::length(col[2]));
  const Vec3& c = collider.Center();
  s.centre = Vec3(m[3]) + col[0] * c.x + col[1] * c.y + col[2] * c.z;
  if (collider.IsSphere()) {
    s.sphere = true;
    s.radius =
        std::fabs(static_cast<const SphereCollider&>(collider).Radius()) * std::max({len.x, len.y, len.z});
    return s;
  }
  s.half = glm::abs(static_cast<const BoxCollider&>(collider).Size()) * 0.5f * len;
  constexpr float kTiny = 1e-12f;
  if (len.x > kTiny && len.y > kTiny && len.z > kTiny) {
    // Made exactly orthonormal, so that a skewed hierarchy still gives a proper box.
    s.axes[0] = col[0] / len.x;
    Vec3 y = col[1] - glm::dot(col[1], s.axes[0]) * s.axes[0];
    const float ly = glm::length(y);
    if (ly > kTiny) {
      s.axes[1] = y / ly;
      s.axes[2] = glm::cross(s.axes[0], s.axes[1]);
      return s;
    }
  }
  // A flattened object: its rotation still orients the (flat) box.
  const glm::mat3 rot = glm::mat3_cast(tr.Rotation());
  for (int i = 0; i < 3; ++i) s.axes[i] = rot[i];
  return s;
}

bool WorldShape::Finite() const {
  // Any infinity or NaN survives the sum.
  float sum = centre.x + centre.y + centre.z + half.x + half.y + half.z + radius;
  for (const Vec3& a : axes) sum += a.x + a.y + a.z;
  return std::isfinite(sum);
}

tw::Bounds WorldShape::Bounds() const {
  tw::Bounds b;
  b.center = centre;
  if (sphere) {
    b.extents = Vec3(radius);
  } else {
    for (int j = 0; j < 3; ++j)
      b.extents[j] =
          std::fabs(axes[0][j]) * half[0] + std::fabs(axes[1][j]) * half[1] + std::fabs(axes[2][j]) * half[2];
  }
  return b;
}

bool WorldShape::TouchesBox(const WorldShape& other) const {
  return BoxesTouch(*this, other);
}

bool WorldShape::Ray(const Vec3& origin, const Vec3& dir, float maxDistance, float& distance,
                     Vec3& normal) const {
  const Vec3 m = origin - centre;
  if (sphere) {
    const float b = glm::dot(m, dir);
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.f || b > 0.f) return false;  // starts inside, or points away
    const float disc = b * b - c;
    if (disc < 0.f) return false;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = std::max(t, 0.f);
    normal = Normalized(m + dir * distance);
    return true;
  }
  float enter = -INFINITY;
  float exit = INFINITY;
  int enterAxis = -1;
  float enterSign = 0.f;
  for (int i = 0; i < 3; ++i) {
    const float o = glm::dot(m, axes[i]);
    const float d = glm::dot(dir, axes[i]);
    if (std::fabs(d) < 1e-12f) {
      if (std::fabs(o) > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - o) / d;
    float t2 = (half[i] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
      enterSign = d > 0.f ? -1.f : 1.f;
    }
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  if (enterAxis < 0 || enter <= 0.f || enter > maxDistance) return false;  // inside, behind or too far
  distance = enter;
  normal = axes[enterAxis] * enterSign;
  return true;
}

}  // namespace tw
