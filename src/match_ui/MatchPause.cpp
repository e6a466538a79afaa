#include "match_ui/MatchPause.h"

#include "match/GameManager.h"
#include "match/MatchCues.h"
#include "match_ui/MenuManager.h"
#include "platform/device/Input.h"
#include "platform/ui/Text.h"

using namespace tw;

void MatchPause::Update() {
  const bool on = MatchCues::Get().pause;
  const bool running = GameManager::Running();
  const bool showButton = on && running && !_paused;
  if (button && button->ActiveSelf() != showButton) button->SetActive(showButton);
  const bool focused = Screen::Focused();
  if (on && running && !focused && _wasFocused) {
    if (!_paused) {
      Pause();
    } else if (_resuming) {
      // Gone again during the count: stay paused and offer the choices again.
      _resuming = false;
      if (choices) choices->SetActive(true);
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
  if (countText) countText->gameObject->SetActive(false);
}

void MatchPause::Resume() {
  if (!_paused || _resuming) return;
  _resuming = true;
  if (choices) choices->SetActive(false);
  StartSequence(ResumeCountdown());
}

Sequence MatchPause::ResumeCountdown() {
  if (countText) countText->gameObject->SetActive(true);
  for (int n = 3; n > 0; --n) {
    if (countText) countText->SetText(std::to_string(n));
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
  _paused = _resuming = false;
  Time::SetPaused(false);
  if (MenuManager* m = MenuManager::UI.Get()) m->BackHomeButton();
}

void MatchPause::OnDestroy() {
  // Leaving the match while paused must not leave the next scene's time stopped.
  if (_paused) Time::SetPaused(false);
}
