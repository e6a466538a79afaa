#pragma once
// The burst shown where a building goes up or comes down; it removes itself once it has played.
#include "platform/core/Engine.h"

class BuildEffect : public tw::Behaviour {
 public:
  BuildEffect() { SkipFrameHooks(kUpdateHook | kFixedUpdateHook | kLateUpdateHook); }
  float lifetime = 1.2f;
  void Start() override;
};
