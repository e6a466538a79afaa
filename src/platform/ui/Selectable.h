#pragma once
// The shared part of the controls: an interactable flag, a target graphic tinted by the control's
// state (normal, pressed, disabled), and the press state from the pointer.
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace tw {

struct ColorBlock {
  Color normalColor{1.f, 1.f, 1.f, 1.f};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  float colorMultiplier = 1.f;
  float fadeDuration = 0.1f;  // seconds of unscaled time
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Pressed, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic tinted by the state; the graphic on this object unless set.
  Ref<Graphic> targetGraphic;

  // Own flag, active and enabled, and no canvas group above forbids interaction.
  bool IsInteractable() const;
  bool IsPressed() const { return _pressCount > 0; }
  State CurrentState() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect() override {}
  void OnDeselect() override {}

 protected:
  // Sets the tint for the current state at once, without a fade.
  void ApplyStateNow();

 private:
  Color TintFor(State s) const;
  int _pressCount = 0;  // fingers holding it
  State _shownState = State::Normal;
  bool _shown = false;
  Color _fadeFrom{1.f}, _fadeTo{1.f};
  float _fadeTime = 0.f;
  // What the canvas groups above said, as of CanvasGroup::Epoch() == _groupsEpoch.
  mutable unsigned long long _groupsEpoch = 0;
  mutable bool _groupsKnown = false;
  mutable bool _groupsAllow = true;
};

}  // namespace tw
