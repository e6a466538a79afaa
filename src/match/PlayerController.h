#pragma once
// The player's whirlpool: wears the chosen skins, is steered by the joystick, shows a rising
// "+ N" for every gain and a growth notice for every size step, and asks the camera to pull back.
#include "match/Character.h"
#include "match/DrogController.h"
#include "platform/assets/Assets.h"

class PlayerController : public Character {
 public:
  // HUD parts, wired in by the scene's assembly.
  tw::Ref<tw::GameObject> BulkUpText;
  tw::Ref<tw::Transform> playerCanvas;
  tw::Ref<DrogController> touch;
  tw::Ref<tw::GameObject> tooBigTips;  // the cue shown when the whirlpool meets something too big

  void OnDevoured(tw::GameObject& target, int score) override;
  void OnTooBig(tw::GameObject& target) override;

  PlayerController() { player = true; }
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void AddScore(int amount) override;
  void RefreshScale() override;
  void Move();
  void AddScoreAnim(int amount);
  void ScaleTips();

 private:
  tw::Sequence ScoreRise(int amount);
  tw::TemplatePtr _scoreUi;
  float _growthCarry = 0.f;  // fraction of score owed by the growth-rate upgrade
  tw::Sequence GrowthNotice();
  tw::Sequence TooBigCue(unsigned token);
  tw::Sequence RemoveLater(tw::Ref<tw::GameObject> go, float delay);
  tw::Ref<tw::GameObject> _lastTooBig;
  double _tooBigAt = -1e9;
  unsigned _tooBigToken = 0;
  double _pulseUntil = -1e9;
  tw::Ref<tw::GameObject> _pop;  // the pop-up still rising, which takes further gains
  int _popSum = 0;
  // Named in the game's design, read by nothing: kept, private.
  [[maybe_unused]] float maxDragDistance = 40.f;
  [[maybe_unused]] float curDragDistance = 0.f;
  [[maybe_unused]] tw::Vec3 moveDirection{0.f};
  [[maybe_unused]] tw::Vec3 dragStartPos{0.f};
  tw::Ref<tw::GameObject> scoreTips;
  tw::Ref<tw::GameObject> arrow;
  tw::Ref<tw::Transform> m_target;
  [[maybe_unused]] tw::Vec2 player2DPosition{0.f};
  [[maybe_unused]] tw::Vec2 TeammatesFrame{0.f};
  std::vector<tw::Vec3> randomPos;
};
