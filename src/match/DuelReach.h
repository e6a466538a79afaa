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
  Character* owner = nullptr;
  tw::SphereCollider* trigger = nullptr;
  tw::BoxCollider* body = nullptr;  // resized here for rivals; the player's grows with its size
  float reachPerStep = 0.3f;        // trigger radius per (size + 1)
  float bodyPerStep = 0.5f;         // body side per size step, as the player's body grows
  void Update() override;
};

// Turns the whirlpool's picture and keeps the arrow pointing where the whirlpool travels.
class WhirlSpin : public tw::Behaviour {
 public:
  float degreesPerSecond = -240.f;
  tw::Transform* arrow = nullptr;
  tw::Transform* root = nullptr;
  float arrowAhead = 0.6f;  // in the picture's units, ahead of the centre
  void Update() override;
};
