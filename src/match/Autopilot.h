#pragma once
// Plays the player's whirlpool through the real touch input: a finger goes down on the touch area
// and drags the joystick towards the best prey, away from bigger rivals. For soak runs and demos.
#include "platform/core/Engine.h"

class Autopilot : public tw::Behaviour {
 public:
  tw::Ref<tw::GameObject> touchArea;

  void Update() override;
  void OnDisable() override;

  // The direction (world x, z) the pilot wants to travel, or zero to rest.
  tw::Vec2 ChooseDirection() const;

 private:
  void Release();
  float _thinkInterval = 0.2f;  // seconds between choices of direction
  float _dragPixels = 110.f;    // how far the finger pulls the knob
  bool _down = false;
  tw::Vec2 _origin{0.f};
  tw::Vec2 _dir{0.f};
  float _untilThink = 0.f;
  mutable std::vector<tw::GameObject*> _found;  // kept between choices: no allocation each time
};
