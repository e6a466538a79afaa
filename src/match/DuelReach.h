#pragma once
// Keeps a whirlpool's duel trigger (and a rival's body) in step with its size, and takes the
// trigger out while the whirlpool is dead, so that a hidden whirlpool swallows nobody.
#include "platform/core/Engine.h"

namespace tw {
class SphereCollider;
class BoxCollider;
}  // namespace tw
class Character;

class DuelReach : public tw::Behaviour {
 public:
  Character* owner = nullptr;             // the whirlpool this trigger hangs under: it outlives it
  tw::SphereCollider* trigger = nullptr;  // on this trigger's own object: lives as long as it
  tw::Ref<tw::BoxCollider> body;          // resized here for rivals; the player's grows with its size
  float reachPerStep = 0.3f;              // trigger radius per (size + 1)
  void Update() override;

 private:
  float _bodyPerStep = 0.5f;  // body side per size step, as the player's body grows
};

// Turns the whirlpool's picture and keeps the arrow pointing where the whirlpool travels.
class WhirlSpin : public tw::Behaviour {
 public:
  tw::Ref<tw::Transform> arrow;
  tw::Transform* root = nullptr;  // the whirlpool this picture belongs to: an ancestor, it outlives it
  float arrowAhead = 0.6f;        // in the picture's units, ahead of the centre
  void Update() override;

 private:
  float _degreesPerSecond = -240.f;
};
