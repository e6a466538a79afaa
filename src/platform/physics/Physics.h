#pragma once
// Physics queries and the layer collision matrix of the current engine's physics world.
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace tw {

class Collider;

class Physics {
 public:
  static constexpr unsigned kAllLayers = 0xFFFFFFFFu;
  static constexpr int kIgnoreRaycastLayer = 2;
  // Rays skip the "ignore raycast" layer unless asked.
  static constexpr unsigned kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

  // Every enabled collider on a layer in the mask that the sphere touches, triggers included, in
  // collider creation order. Sees transforms as they are now, not as of the last physics step.
  static std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius,
                                              unsigned layerMask = kAllLayers);
  // The same into a caller's vector (cleared first), for per-frame use; returns the count.
  static int OverlapSphereNonAlloc(const Vec3& centre, float radius, std::vector<Collider*>& results,
                                   unsigned layerMask = kAllLayers);
  // The nearest collider the ray enters within maxDistance (colliders holding the origin are not hit).
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      unsigned layerMask = kDefaultRaycastLayers, bool hitTriggers = true);

  // Trigger events between the two layers (0 to 31) stop or resume. Queries ignore the matrix.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Brings every collider in line with its transform now (queries do this themselves).
  static void SyncTransforms();
};

}  // namespace tw
