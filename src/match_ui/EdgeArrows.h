#pragma once
// Arrows at the screen's edge towards what matters off screen: the nearest reward chest, and a
// bigger rival closing in on the player.
#include "platform/core/Engine.h"

class EdgeArrows : public tw::Behaviour {
 public:
  tw::Ref<tw::GameObject> chestArrow;  // each: a node with a turning child "Arrow" and an "Icon"
  tw::Ref<tw::GameObject> threatArrow;
  float arrowOut = 62.f;  // the turning pointer sits this far out from the icon, in units

  void Update() override;

  tw::GameObject* ChestTarget() const { return _chest.Get(); }
  tw::GameObject* ThreatTarget() const { return _threat.Get(); }

  // Where on a screen of `size` pixels an arrow from `from` towards `to` (screen pixels; `to` may lie
  // outside, or behind the camera when `behind`) meets the edge inset by `margin`, and its angle in
  // degrees (0 points right, counter-clockwise). False when `to` is on screen.
  static bool EdgePoint(tw::Vec2 size, float margin, tw::Vec2 from, tw::Vec2 to, bool behind, tw::Vec2& at,
                        float& degrees);

 private:
  float _threatRange = 32.f;        // a bigger rival this near counts when it is closing in
  float _closeRange = 16.f;         // this near it counts anyway
  float _edgeMarginPixels = 115.f;  // arrows keep this far (in units) inside the screen's edge
  float _retargetSeconds = 0.25f;   // targets are chosen again this often
  void Retarget();
  void Place(tw::GameObject* arrow, tw::GameObject* target, const tw::Mat4& viewProjection, tw::Vec3 from,
             float& shownDegrees);
  tw::Ref<tw::GameObject> _chest;
  tw::Ref<tw::GameObject> _threat;
  std::vector<tw::GameObject*> _found;  // kept between choices: no allocation each time
  float _untilRetarget = 0.f;
  float _lastThreatDistance = 0.f;
  float _chestDegrees = 1e9f;  // the angles the pointers show
  float _threatDegrees = 1e9f;
};
