#pragma once
// The player's whirlpool: wears the chosen skins, is steered by the joystick, shows a rising
// "+ N" for every gain and a growth notice for every size step, and asks the camera to pull back.
#include <vector>

#include "match/Character.h"
#include "platform/assets/Assets.h"

class DrogController;

class PlayerController : public Character {
 public:
  float maxDragDistance = 40.f;
  float curDragDistance = 0.f;
  tw::Vec3 moveDirection{0.f};
  tw::Vec3 dragStartPos{0.f};
  tw::GameObject* scoreTips = nullptr;
  tw::GameObject* BulkUpText = nullptr;
  tw::Transform* playerCanvas = nullptr;
  tw::GameObject* arrow = nullptr;
  tw::Transform* m_target = nullptr;
  tw::Vec2 player2DPosition{0.f};
  tw::Vec2 TeammatesFrame{0.f};
  std::vector<tw::Vec3> randomPos;
  tw::TemplatePtr _scoreUi;
  DrogController* touch = nullptr;
  tw::GameObject* tooBigTips = nullptr;  // the cue shown when the whirlpool meets something too big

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
};
