#pragma once
// A speed pick-up lying on the map: any whirlpool that touches it gets the speed power-up.
#include "platform/core/Engine.h"

namespace tw {
class ParticleSystem;
}

class SpeedBuff : public tw::Behaviour {
 public:
  tw::ParticleSystem* buff = nullptr;
  float duration = 5.f;
  bool isColliter = false;
  tw::GameObject* star = nullptr;
  float speed = 90.f;

  void Update() override;
  void OnTriggerEnter(tw::Collider& other) override;
  void SpeedUp();
  void resetSpeed();
};
