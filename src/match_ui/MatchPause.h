#pragma once
// Pausing the match: the HUD's pause button, and a pause of its own when the window loses the focus
// or the app goes to the background. Game time stops (interface tweens on unscaled time go on);
// resuming counts 3, 2, 1 on the pause screen before play goes on, so that nobody is swallowed in
// the instant they come back. The pause is its own state beside the time scale, which adverts set
// and restore: an advert's restore never ends a pause. Home asks first, since leaving gives up the
// match's reward; the music and sound switches work as the settings panel's do.
#include "platform/core/Engine.h"

namespace tw {
class Text;
}

class MatchPause : public tw::Behaviour {
 public:
  tw::Ref<tw::GameObject> button;                    // the HUD's pause button
  tw::Ref<tw::GameObject> panel;                     // the pause screen
  tw::Ref<tw::GameObject> choices;                   // its resume and home buttons
  tw::Ref<tw::Text> countText;                       // the resume countdown
  tw::Ref<tw::GameObject> confirm;                   // "Leave the match?" with Leave and Stay
  tw::Ref<tw::GameObject> musicSwitch, soundSwitch;  // each shows child "On" or "Off"

  void Update() override;
  void OnDestroy() override;

  void Pause();
  // Starts the resume countdown; play goes on when it ends.
  void Resume();
  // Home asks for a confirmation; LeaveMatch goes home, Stay closes the question.
  void GoHome();
  void LeaveMatch();
  void Stay();
  void ToggleMusic();
  void ToggleSound();
  bool Confirming() const { return confirm && confirm->ActiveSelf(); }
  bool IsPaused() const { return _paused; }

 private:
  tw::Sequence ResumeCountdown();
  void ShowSwitches();
  static void Click();
  float _countSeconds = 1.f;  // each of 3, 2, 1, in real time
  bool _paused = false;
  bool _resuming = false;
  bool _wasFocused = true;
};
