#pragma once
// The duel trigger of a whirlpool: when another whirlpool's body enters it, the bigger one
// swallows the smaller for 15 score; equal sizes pass through each other.
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"

class KillController : public tw::Behaviour {
 public:
  tw::Transform* playerCanvas = nullptr;
  tw::TemplatePtr killTips;
  tw::GameObject* self = nullptr;
  float countDown = 5.f;

  void Awake() override;
  void OnTriggerEnter(tw::Collider& other) override;
  void DisableAfter(tw::GameObject* object, float delay);

  static constexpr int kDuelScore = 15;

 private:
  tw::Sequence RemoveLater(tw::Ref<tw::GameObject> object, float delay);
};
