/*
 * Stores the box size; a registered collider's world reshapes it at once.
 */
#include "platform/physics/BoxCollider.h"

namespace tw {

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) : Collider(Kind::Box, center), _size(size) {}

void BoxCollider::SetSize(const Vec3& size) {
  _size = size;
  ShapeChanged();
}

}  // namespace tw
