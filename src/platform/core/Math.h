#pragma once
// Vector and rotation types shared by the engine layer and the game.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;

// Rotations use a left-handed, y-up world like the game's content: +z is forward, +x is right.
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};

// Euler angles in degrees, applied z, then x, then y (the content's convention).
Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& q);
// A rotation of `degrees` about `axis` (a positive turn about +y turns forward towards right).
Quat AngleAxis(float degrees, const Vec3& axis);
// The rotation that faces `forward` with `up` as the upward hint; identity for a zero direction.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// The turn about +y alone that faces the level part of `forward` (its x and z): things that steer
// on the water stay level whatever their path leans. Identity when that part is zero.
Quat YawRotation(const Vec3& forward);
// Angle between two rotations in degrees.
float QuatAngle(const Quat& a, const Quat& b);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat Nlerp(const Quat& a, const Quat& b, float t);
Vec3 Normalized(const Vec3& v);  // zero stays zero
Vec2 Normalized(const Vec2& v);

}  // namespace tw
