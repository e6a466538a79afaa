#pragma once
// Base of the box and sphere colliders. A collider takes part in queries and trigger events while it
// is enabled and its object is active. Its pose is its object's world pose with the centre offset
// carried through the object's transform; the object's world (lossy) scale scales the shape.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

namespace tw {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
 public:
  ~Collider() override;

  const Vec3& Center() const { return _center; }
  void SetCenter(const Vec3& center);
  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool isTrigger);

  // The rigid body on this object or the nearest one above it; null when there is none.
  Rigidbody* AttachedRigidbody() const;
  // The world-space box around the collider as it stands now.
  tw::Bounds Bounds() const;
  // Creation order of colliders; events and query results follow it.
  unsigned long long Serial() const { return _serial; }
  bool IsSphere() const { return _kind == Kind::Sphere; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  enum class Kind { Box, Sphere };
  Collider(Kind kind, const Vec3& center);
  // Tells the world that the shape's parameters changed.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  Kind _kind;
  Vec3 _center;
  bool _isTrigger = false;
  unsigned long long _serial;
  PhysicsWorld* _world = nullptr;  // set while registered
  int _body = -1;                  // slot in the world while registered
};

}  // namespace tw
