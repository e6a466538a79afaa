#pragma once
// A box collider: `size` along the object's local axes, around the centre offset.
#include "platform/physics/Collider.h"

namespace tw {

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const Vec3& size = Vec3(1.f), const Vec3& center = Vec3(0.f));

  const Vec3& Size() const { return _size; }
  void SetSize(const Vec3& size);

 private:
  Vec3 _size;
};

}  // namespace tw
