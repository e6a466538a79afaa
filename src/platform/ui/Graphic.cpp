/*
 * Mixes the drawn colour afresh on each call without touching `color`; the state alpha scales only
 * the opacity.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace tw {

Color Graphic::TintedColor() const {
  Color c = color * _stateTint;
  c.w *= _stateAlpha;
  return c;
}

Canvas* Graphic::GetCanvas() const {
  return gameObject->GetComponentInParent<Canvas>();
}

void Graphic::Awake() {
  transform->Rect();
}

}  // namespace tw
