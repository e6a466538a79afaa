#pragma once
// The collision world of one engine. After each round of physics steps it syncs colliders with their
// transforms, finds touching pairs that involve a trigger, and reports entries and exits.
//
// A pair counts while both colliders are enabled on active objects, at least one is a trigger, their
// layers collide, and they are not parts of one thing (same object, or same rigid body above). Each
// side's report goes to every behaviour (enabled or not) of its collider's object, and of the object
// holding its attached rigid body when that is an ancestor; objects that are inactive or being
// destroyed hear nothing. A collider that is disabled or deactivated owes its exits, reported at the
// next step; one that is destroyed pays them at once, while it can still be named.
//
// It also answers queries and routes pointer presses to the collider under the pointer.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/RaycastHit.h"

namespace tw {

class Collider;

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current engine (made on first use).
  static PhysicsWorld& Current();

  void OnPhysicsStep(float step) override;
  // Lets go of the bodies kept for colliders that come back: a scene's worth is not kept for the next.
  void OnSceneUnloaded(int sceneId) override;
  void OnLayerChanged(GameObject& go) override;
  void OnObjectDestroyed(GameObject& go) override;

  // Updates colliders whose transforms changed since they were last synced.
  void SyncTransforms();
  // See Physics::OverlapSphereNonAlloc and Physics::Raycast.
  int OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& results, unsigned layerMask);
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
               unsigned layerMask, bool hitTriggers);

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // A press along a ray from the camera: the enabled behaviours of the hit collider's object get
  // OnMouseDown, and the object is remembered. Returns that object, or null.
  GameObject* PointerPress(const Vec3& rayOrigin, const Vec3& rayDirection);
  // OnMouseUp to the remembered object, wherever the pointer is now.
  void PointerRelease();
  GameObject* PressedObject() const;

  // Colliders taking part now (enabled, on active objects).
  int ColliderCount() const;

  // Positions of transforms kept on a grid over the sea (x and z) for searches of what lies
  // nearest, whether or not they carry colliders: a transform is filed again only when it moves, so
  // a search costs what lies near it, not what the sea holds. `user` comes back with the position.
  // Returns the handle to untrack it by (before its object goes); a transform is tracked at most once.
  int TrackPosition(Transform& t, const void* user);
  void UntrackPosition(int handle);
  struct TrackedPosition {
    Vec3 position;  // exactly the transform's Position() now
    const void* user;
  };
  // Appends to `out` the tracked positions in the ring of cells `ring` cells out from the one that
  // holds `centre` (ring 0: that cell). Returns a distance in x or z that every position in the
  // rings further out lies beyond, or -1 when there are no further rings: searching ring after
  // ring, a nearest candidate closer than that is the nearest of all.
  float PositionsInRing(const Vec3& centre, int ring, std::vector<TrackedPosition>& out);
  // Tracked positions that are not numbers (not on the grid: searches must look elsewhere).
  size_t StrayPositions();

 private:
  friend class Collider;
  struct Impl;
  void Add(Collider* c);
  // oweExits: the colliders it touched get their exits at the next step (or when it is destroyed).
  void Remove(Collider* c, bool oweExits = true);
  void Reshape(Collider* c);
  void ColliderDestroyed(Collider* c);

  std::unique_ptr<Impl> _impl;
};

}  // namespace tw
