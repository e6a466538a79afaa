#pragma once
// A control that fires onClick when tapped while interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace tw {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Fires onClick as a tap would (nothing when not interactable).
  void Press();
};

}  // namespace tw
