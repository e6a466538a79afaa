#pragma once
// The pressable part of a plot's model. A short tap (under 0.2 s, one finger) opens the island
// screen's panel for the plot; longer presses are left to the island camera.
#include "island/BuildStatus.h"
#include "island/BuildType.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

class BuildController;

class BuildChild : public tw::Behaviour {
 public:
  static constexpr float kTapSeconds = 0.2f;

  // Set in the model asset.
  int level = 1;  // the level building here would produce; a top-level model's own level
  tw::SpritePtr targetSprite;
  BuildStatus buildStatus = BuildStatus::Create;
  BuildType buildType = BuildType::Hamburger;

  tw::Ref<BuildController> buildController;  // the plot (grandparent), found at start
  bool isDown = false;
  float downTime = 0.f;

  void Start() override;
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

 private:
  bool _secondFinger = false;  // a pinch began during this press
};
