#pragma once
// A speed pick-up lying on the map: any whirlpool that touches it gets the speed power-up.
#include "platform/core/Engine.h"

namespace tw {
class ParticleSystem;
}

class SpeedBuff : public tw::Behaviour {
 public:
  tw::Ref<tw::ParticleSystem> buff;
  float duration = 5.f;
  tw::Ref<tw::GameObject> star;
  float speed = 90.f;

  void Update() override;
  void OnTriggerEnter(tw::Collider& other) override;
  void SpeedUp();
  void resetSpeed();

 private:
  // Named in the game's design, read by nothing: kept, private.
  [[maybe_unused]] bool isColliter = false;
};
