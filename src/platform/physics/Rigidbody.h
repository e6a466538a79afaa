#pragma once
// A rigid body marks the object that owns the colliders on it and below it: trigger events for those
// colliders also reach its object, and colliders of one body never trigger each other. There is no
// simulation: bodies are kinematic and go wherever their transforms put them.
#include "platform/core/Component.h"

namespace tw {

class Rigidbody : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  bool isKinematic = true;  // always moved by its transform, whatever the content says
  bool useGravity = false;  // kept for content; nothing falls

  // Changes whenever a rigid body is created or destroyed anywhere, so that cached
  // "which body owns this collider" answers can be refreshed.
  // Read for every pair a trigger tests, so kept inline.
  static unsigned long long Generation() { return s_generation; }

 private:
  static inline unsigned long long s_generation = 0;
};

}  // namespace tw
