#pragma once
// The match's moments as the player sees and hears them, read from the match each frame: a burst
// round the player's whirlpool at every size step, a banner naming each rival the player swallows,
// a ring that marks the player's own whirlpool above everything of the sea, and what must stand
// back while the player is swallowed (pop-ups, power-up tips, the joystick) or the match is paused
// (labels, arrows and notices). It only shows: nothing here changes how the match plays.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace tw {
class Text;
}
class MatchPause;
class MenuManager;

class MatchMoments : public tw::Behaviour {
 public:
  tw::Ref<MatchPause> pause;
  tw::Ref<MenuManager> menu;  // its chest notices stand back during a pause too
  tw::Ref<tw::GameObject> deathPanel;
  tw::Ref<tw::GameObject> youRing;     // follows the player's whirlpool on screen
  tw::Ref<tw::GameObject> burst;       // a ring and sparks, played from the ring's centre
  tw::Ref<tw::GameObject> killBanner;  // its text child "Text" names the rival
  tw::Ref<tw::GameObject> joystick;    // faded while the player is swallowed
  // Stand back while the player is swallowed (each gets a group opacity of its own).
  std::vector<tw::Ref<tw::GameObject>> hiddenWhileDead;
  // Stand back while the match is paused.
  std::vector<tw::Ref<tw::GameObject>> hiddenWhilePaused;

  void Update() override;

 private:
  void Burst(tw::Vec2 at);
  void Banner(const std::string& rival);
  void Animate(float dt);
  static void Veil(tw::GameObject* go, float alpha);
  static void SetActiveIf(tw::GameObject* go, bool active);
  float _lastScale = -1.f;
  float _burstAge = -1.f;  // seconds since the burst began; below 0 none is playing
  float _bannerAge = -1.f;
  int _lastKills = 0;
  std::vector<bool> _rivalDead;
  float _ringPulse = 0.f;
  // What the veils were last set for.
  bool _veiled = false, _veiledPaused = false, _veiledDead = false;
  size_t _veiledNotices = 0;
  const tw::GameObject* _veiledNotice = nullptr;  // the newest chest notice
};
