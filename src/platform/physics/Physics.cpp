/*
 * Forwards each call to the current engine's PhysicsWorld, looked up anew every time, so nothing
 * is kept here between calls.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace tw {

std::vector<Collider*> Physics::OverlapSphere(const Vec3& centre, float radius, unsigned layerMask) {
  std::vector<Collider*> out;
  PhysicsWorld::Current().OverlapSphere(centre, radius, out, layerMask);
  return out;
}

// Refilling one vector lets its capacity be reused from call to call.
int Physics::OverlapSphereNonAlloc(const Vec3& centre, float radius, std::vector<Collider*>& results,
                                   unsigned layerMask) {
  return PhysicsWorld::Current().OverlapSphere(centre, radius, results, layerMask);
}

// The direction need not be unit length, as the world normalises it; hit is written only when this
// returns true.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      unsigned layerMask, bool hitTriggers) {
  return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

// The setting is symmetric; a layer out of range is logged and changes nothing.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return PhysicsWorld::Current().GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::SyncTransforms() {
  PhysicsWorld::Current().SyncTransforms();
}

}  // namespace tw
