#include "platform/core/Math.h"

#include <cmath>
#include <cstring>

namespace tw {

namespace {
constexpr float kDeg = 3.14159265358979f / 180.f;
}

// Left-handed y-up with a positive angle turning +z towards +x about +y: that is a right-handed
// rotation about -y in glm's convention... we keep glm's right-handed math on a world whose
// forward is +z and right is +x, so a positive turn about +y must map +z to +x. glm's angleAxis(θ, y)
// maps +z to +x for positive θ (rotating z towards x), so the axes line up without sign tricks.
Quat AngleAxis(float degrees, const Vec3& axis) {
  Vec3 a = Normalized(axis);
  if (a == Vec3(0.f)) return Quat(1, 0, 0, 0);
  return glm::angleAxis(degrees * kDeg, a);
}

Quat QuatFromEuler(const Vec3& d) {
  return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

Vec3 EulerFromQuat(const Quat& qIn) {
  Quat q = glm::normalize(qIn);
  // Inverse of y * x * z.
  Mat4 m = glm::mat4_cast(q);
  float sx = -m[2][1];
  sx = std::fmax(-1.f, std::fmin(1.f, sx));
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.f);
    if (deg < 0) deg += 360.f;
    return deg;
  };
  return {wrap(x / kDeg), wrap(y / kDeg), wrap(z / kDeg)};
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
  Vec3 f = Normalized(forwardIn);
  if (f == Vec3(0.f)) return Quat(1, 0, 0, 0);
  // The usual up is already of unit length; normalising it would give it back unchanged.
  Vec3 up = std::memcmp(&upIn, &kUp, sizeof(Vec3)) == 0 ? kUp : Normalized(upIn);
  Vec3 r = glm::cross(up, f);
  float rLength = glm::length(r);
  if (rLength < 1e-6f) {
    // Looking straight up or down: pick any right axis.
    r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    rLength = glm::length(r);
  }
  // What glm::normalize works out, with the length already at hand.
  r = r * (1.f / rLength);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat YawRotation(const Vec3& forward) {
  // Half the angle from +z to (x, z): (w, y) lies along (|d| + z, x). Facing away from +z that sum
  // cancels, so the equal x² / (|d| − z) is used there, both divided by |x| so that nothing squared
  // underflows however little x is.
  const float x = forward.x, z = forward.z;
  const float length = std::sqrt(x * x + z * z);
  if (!(length > 1e-12f)) return Quat(1.f, 0.f, 0.f, 0.f);
  float w = length + z, y = x;
  if (z < 0.f) {
    w = std::fabs(x) / (length - z);
    y = x < 0.f ? -1.f : 1.f;
  }
  const float n = std::sqrt(w * w + y * y);
  return Quat(w / n, 0.f, y / n, 0.f);
}

float QuatAngle(const Quat& a, const Quat& b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  if (d > 1.f - 1e-6f) return 0.f;  // equal within float tolerance
  return 2.f * std::acos(std::fmin(d, 1.f)) / kDeg;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
  t = std::fmax(0.f, std::fmin(1.f, t));
  return glm::normalize(glm::slerp(a, b, t));
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
  t = std::fmax(0.f, std::fmin(1.f, t));
  Quat bb = glm::dot(a, b) < 0.f ? -b : b;
  Quat r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t);
  return glm::normalize(r);
}

Vec3 Normalized(const Vec3& v) {
  float l = glm::length(v);
  return l > 1e-12f ? v / l : Vec3(0.f);
}

Vec2 Normalized(const Vec2& v) {
  float l = glm::length(v);
  return l > 1e-12f ? v / l : Vec2(0.f);
}

}  // namespace tw
