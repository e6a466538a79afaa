#pragma once
// What a ray query found: the nearest collider and where the ray met it.
#include "platform/core/Math.h"

namespace tw {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.f};
  Vec3 normal{0.f};  // outward surface normal at the point
  float distance = 0.f;
};

}  // namespace tw
