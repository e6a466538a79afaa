#pragma once
// The full-screen touch area of the joystick: the base jumps under a finger that goes down anywhere
// on the match screen, and dragging pulls the knob away from it.
#include "match/DrogController.h"
#include "platform/core/Engine.h"
#include "platform/ui/PointerHandlers.h"

class DragBgController : public tw::Behaviour,
                         public tw::IPointerDownHandler,
                         public tw::IPointerUpHandler,
                         public tw::IDragHandler,
                         public tw::IEndDragHandler {
 public:
  tw::Ref<DrogController> drag;  // the knob, found under this area at creation

  void Awake() override;

  void OnPointerDown(tw::PointerEventData& e) override;
  void OnPointerUp(tw::PointerEventData& e) override;
  void OnDrag(tw::PointerEventData& e) override;
  void OnEndDrag(tw::PointerEventData& e) override;

 private:
  tw::Transform* Base() const;
  tw::Vec2 _nowPos{0.f};  // where the current touch went down (screen position)
};
