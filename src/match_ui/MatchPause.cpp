/*
 * Two flags give three states: playing (both clear), paused with the choices shown (_paused alone)
 * and counting down (both set). Pause and Resume move forward through them, ResumeCountdown
 * returns to play, and losing the focus during the count goes back to the choices. Time::SetPaused
 * has to change together with _paused, or the game would stand still with no pause screen to end
 * it.
 */
#include "match_ui/MatchPause.h"

#include "match/GameManager.h"
#include "match/MatchCues.h"
#include "match_ui/MenuManager.h"
#include "platform/device/Input.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"

using namespace tw;

void MatchPause::Update() {
  const bool on = MatchCues::Get().pause;
  const bool running = GameManager::Running();
  const bool showButton = on && running && !_paused;
  if (button && button->ActiveSelf() != showButton) button->SetActive(showButton);
  const bool focused = Screen::Focused();
  // Acts on the frame the focus is lost, not for as long as it is away.
  if (on && running && !focused && _wasFocused) {
    if (!_paused) {
      Pause();
    } else if (_resuming) {
      // Gone again during the count: stay paused and offer the choices again.
      _resuming = false;
      if (choices) choices->SetActive(true);
      ShowSwitches();
      if (countText) countText->gameObject->SetActive(false);
    }
  }
  _wasFocused = focused;
}

void MatchPause::Pause() {
  if (_paused || !GameManager::Running()) return;
  _paused = true;
  _resuming = false;
  Time::SetPaused(true);
  if (panel) panel->SetActive(true);
  if (choices) choices->SetActive(true);
  if (confirm) confirm->SetActive(false);
  if (countText) countText->gameObject->SetActive(false);
  ShowSwitches();
}

void MatchPause::Resume() {
  if (!_paused || _resuming) return;
  // The guard above turns away a second tap during the count, which would start another countdown
  // beside the first.
  Click();
  _resuming = true;
  if (choices) choices->SetActive(false);
  if (confirm) confirm->SetActive(false);
  StartSequence(ResumeCountdown());
}

Sequence MatchPause::ResumeCountdown() {
  if (countText) countText->gameObject->SetActive(true);
  for (int n = 3; n > 0; --n) {
    if (countText) countText->SetText(std::to_string(n));
    // Game time stands still here, so the wait must run on real time. After it _resuming is read
    // again, since losing the focus or leaving the match may have cleared it meanwhile.
    co_await WaitRealtime(_countSeconds);
    if (!_resuming) co_return;
  }
  _resuming = false;
  _paused = false;
  Time::SetPaused(false);
  if (countText) countText->gameObject->SetActive(false);
  if (panel) panel->SetActive(false);
}

void MatchPause::GoHome() {
  Click();
  if (!confirm) {
    LeaveMatch();
    return;
  }
  if (choices) choices->SetActive(false);
  confirm->SetActive(true);
}

void MatchPause::Stay() {
  Click();
  if (confirm) confirm->SetActive(false);
  // The choices return only to a pause that is still waiting for an answer, not over a running
  // count.
  if (choices && _paused && !_resuming) choices->SetActive(true);
}

void MatchPause::ToggleMusic() {
  Click();
  LocalData::settingsData.music = !LocalData::settingsData.music;
  LocalData::SaveSettings();
  AudioManager* am = AudioManager::instance.Get();
  // The match's music starts with play, so a switch turned on during the countdown waits for it.
  if (am && GameManager::Running()) am->GetBackground();
  if (am && !LocalData::settingsData.music) am->StopBackground();
  ShowSwitches();
}

void MatchPause::ToggleSound() {
  LocalData::settingsData.sound = !LocalData::settingsData.sound;
  LocalData::SaveSettings();
  Click();  // heard only when the sound was just turned on
  ShowSwitches();
}

void MatchPause::ShowSwitches() {
  auto show = [](GameObject* sw, bool on) {
    if (!sw) return;
    // Exactly one of the two children ends up active; each is touched only when it shows the wrong
    // state.
    if (GameObject* a = sw->Find("On"); a && a->ActiveSelf() != on) a->SetActive(on);
    if (GameObject* b = sw->Find("Off"); b && b->ActiveSelf() == on) b->SetActive(!on);
  };
  show(musicSwitch.Get(), LocalData::settingsData.music);
  show(soundSwitch.Get(), LocalData::settingsData.sound);
}

void MatchPause::Click() {
  if (AudioManager* am = AudioManager::instance.Get()) am->GetCheckSound();
}

void MatchPause::LeaveMatch() {
  // Time is released before the scene is left, and with _paused clear OnDestroy has nothing more
  // to undo.
  _paused = _resuming = false;
  Time::SetPaused(false);
  if (MenuManager* m = MenuManager::UI.Get()) m->BackHomeButton();
}

void MatchPause::OnDestroy() {
  // Leaving the match while paused must not leave the next scene's time stopped.
  if (_paused) Time::SetPaused(false);
}
