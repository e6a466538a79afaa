/*
 * Holds the unscaled radius and calls ShapeChanged on every set, even for an equal value.
 */
#include "platform/physics/SphereCollider.h"

namespace tw {

SphereCollider::SphereCollider(float radius, const Vec3& center)
    : Collider(Kind::Sphere, center), _radius(radius) {}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

}  // namespace tw
