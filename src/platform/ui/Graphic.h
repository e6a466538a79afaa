#pragma once
// Something the interface draws in its rectangle, and (with raycastTarget) something that takes the
// pointer. The drawn colour is `color` times the state tint set by controls (pressed, disabled,
// a toggle's mark) times the opacity of the canvas groups above it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {

class Canvas;

class Graphic : public Behaviour {
 public:
  Color color{1.f, 1.f, 1.f, 1.f};
  bool raycastTarget = true;

  // Controls tint their graphic without touching `color`, so game code can fade it freely.
  const Color& StateTint() const { return _stateTint; }
  void SetStateTint(const Color& tint) { _stateTint = tint; }
  float StateAlpha() const { return _stateAlpha; }
  void SetStateAlpha(float alpha) { _stateAlpha = alpha; }
  // color x state tint, with the state alpha.
  Color TintedColor() const;

  // The nearest canvas above (or on) this object, or null.
  Canvas* GetCanvas() const;

  void Awake() override;

 private:
  Color _stateTint{1.f, 1.f, 1.f, 1.f};
  float _stateAlpha = 1.f;
};

}  // namespace tw
