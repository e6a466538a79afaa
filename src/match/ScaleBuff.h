#pragma once
// A pick-up only the player can take: grants the speed power-up or records the size power-up's
// time, by its currentBuff text.
#include <string>

#include "platform/core/Engine.h"

namespace tw {
class ParticleSystem;
}

class ScaleBuff : public tw::Behaviour {
 public:
  tw::Ref<tw::ParticleSystem> buff;
  float duration = 5.f;
  std::string currentBuff = "speed";

  void OnTriggerEnter(tw::Collider& other) override;
};
