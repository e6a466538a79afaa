#pragma once
// The duel trigger of a whirlpool: when another whirlpool's body enters it, the bigger one
// swallows the smaller for 15 score; equal sizes pass through each other.
#include <functional>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"

class Character;

class KillController : public tw::Behaviour {
 public:
  // HUD parts for the player's trigger, wired in by the scene's assembly.
  tw::Ref<tw::Transform> playerCanvas;
  tw::TemplatePtr killTips;

  void Awake() override;
  void OnTriggerEnter(tw::Collider& other) override;
  void DisableAfter(tw::GameObject* object, float delay);

  // The whole outcome of a meeting: the loser dies, the winner gains 15, the player's notice or
  // death panel. Returns false (and does nothing) when the meeting was already settled.
  static bool Settle(Character& winner, Character& loser);
  // Told of every settled duel (the match report listens).
  static std::function<void(Character& winner, Character& loser)> onDuel;

  static constexpr int kDuelScore = 15;

 private:
  void RaiseKillNotice();
  // The whirlpool this trigger hangs under; a parent outlives its children.
  tw::GameObject* _self = nullptr;
  tw::Sequence RemoveLater(tw::Ref<tw::GameObject> object, float delay);
  // Named in the game's design, read by nothing: kept, private.
  [[maybe_unused]] float countDown = 5.f;
};
