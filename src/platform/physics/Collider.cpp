#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WorldShape.h"

namespace tw {

namespace {
unsigned long long g_nextSerial = 0;
}

Collider::Collider(Kind kind, const Vec3& center) : _kind(kind), _center(center), _serial(++g_nextSerial) {
  SkipFrameHooks(kUpdateHook | kFixedUpdateHook | kLateUpdateHook);  // the world drives colliders
}

Collider::~Collider() {
  // Normally gone from the world at OnDisable; this covers a collider freed without its hooks.
  if (_world) _world->Remove(this, false);
}

void Collider::SetCenter(const Vec3& center) {
  _center = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool isTrigger) {
  if (isTrigger == _isTrigger) return;
  _isTrigger = isTrigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (_world) _world->Reshape(this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  return gameObject ? gameObject->GetComponentInParent<Rigidbody>() : nullptr;
}

tw::Bounds Collider::Bounds() const {
  if (!transform) return {};
  return WorldShape::Of(*this).Bounds();
}

void Collider::OnEnable() {
  if (!_world) PhysicsWorld::Current().Add(this);
}

void Collider::OnDisable() {
  if (_world) _world->Remove(this);
}

void Collider::OnDestroy() {
  // Exits still owed to the colliders this one touched go out now, while it can still be named.
  if (!Engine::HasCurrent()) return;
  if (PhysicsWorld* w = Engine::Current().FindSystem<PhysicsWorld>()) w->ColliderDestroyed(this);
}

}  // namespace tw
