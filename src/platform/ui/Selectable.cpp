/*
 * Turns presses, the interactable flag and canvas groups into one state, and shows that state as a
 * tint on the target graphic. Pointer calls change the press count and leave the tint alone;
 * LateUpdate compares the state with the one last shown and starts a fade when they differ.
 * Enabling applies the tint at once, and disabling clears both the presses and the tint.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace tw {

bool Selectable::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  // The groups' answer is kept until the epoch moves; the object's own flags are checked afresh on
  // each call.
  const unsigned long long epoch = CanvasGroup::Epoch();
  if (!_groupsKnown || epoch != _groupsEpoch) {
    _groupsAllow = CanvasGroup::GroupsAllowInteraction(*gameObject);
    _groupsEpoch = epoch;
    _groupsKnown = true;
  }
  return _groupsAllow;
}

Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  return IsPressed() ? State::Pressed : State::Normal;
}

Color Selectable::TintFor(State s) const {
  const Color& c = s == State::Disabled  ? colors.disabledColor
                   : s == State::Pressed ? colors.pressedColor
                                         : colors.normalColor;
  return c * colors.colorMultiplier;
}

void Selectable::Awake() {
  transform->Rect();
  if (!targetGraphic) targetGraphic = gameObject->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  ApplyStateNow();
}

void Selectable::OnDisable() {
  // A press held while the control is disabled would otherwise still count when it comes back.
  _pressCount = 0;
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->SetStateTint(Color(1.f));
  _shown = false;
}

void Selectable::ApplyStateNow() {
  _shownState = CurrentState();
  _shown = true;
  _fadeTime = 0.f;
  _fadeTo = _fadeFrom = TintFor(_shownState);
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->SetStateTint(_fadeTo);
}

void Selectable::LateUpdate() {
  Graphic* g = targetGraphic.Get();
  if (!g || transition != Transition::ColorTint) return;
  State s = CurrentState();
  if (!_shown) {
    ApplyStateNow();
    return;
  }
  if (s != _shownState) {
    // Fade from wherever the tint is now.
    _fadeFrom = g->StateTint();
    _fadeTo = TintFor(s);
    _fadeTime = 0.f;
    _shownState = s;
  }
  if (g->StateTint() == _fadeTo) return;
  float duration = colors.fadeDuration;
  _fadeTime += Time::UnscaledDeltaTime();
  // Linear: 0.05 s into a 0.1 s fade from 1 to 0.784 gives 0.892. A duration of 0 jumps straight
  // to the end.
  float t = duration > 0.f ? std::min(1.f, _fadeTime / duration) : 1.f;
  g->SetStateTint(_fadeFrom + (_fadeTo - _fadeFrom) * t);
}

void Selectable::OnPointerDown(PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  ++_pressCount;
  EventSystem::Current().SetSelected(gameObject);
}

void Selectable::OnPointerUp(PointerEventData& /*e*/) {
  // Stays at 0 when the press was ignored or already cleared by OnDisable.
  _pressCount = std::max(0, _pressCount - 1);
}

}  // namespace tw
