#pragma once
// A sphere collider; the largest axis of the object's world scale scales the radius.
#include "platform/physics/Collider.h"

namespace tw {

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, const Vec3& center = Vec3(0.f));

  float Radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  float _radius;
};

}  // namespace tw
