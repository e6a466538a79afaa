/*
 * Fires onClick for a pointer click or a direct Press(), provided the control is interactable.
 */
#include "platform/ui/Button.h"

namespace tw {

void Button::OnPointerClick(PointerEventData& /*e*/) {
  Press();
}

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace tw
