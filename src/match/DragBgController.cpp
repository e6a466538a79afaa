/*
 * Lets a touch anywhere on its area steer the joystick: touch-down moves the base under the
 * finger, dragging places the knob relative to that point, and release sends the base home.
 * Without a knob the handlers do nothing.
 */
#include "match/DragBgController.h"

#include "match/DrogController.h"
#include "platform/device/Log.h"

using namespace tw;

void DragBgController::Awake() {
  GameObject* knob = gameObject->Find("RemoteBg/Core");
  drag = knob ? knob->GetComponent<DrogController>() : nullptr;
  if (!drag) Log::Warn("DragBgController: no joystick knob at RemoteBg/Core");
}

Transform* DragBgController::Base() const {
  return drag ? drag->transform->Parent() : nullptr;
}

void DragBgController::OnPointerDown(PointerEventData& e) {
  if (!drag) return;
  drag->downType = ConfigEnum::Down;
  nowPos = e.position;
  if (Transform* base = Base()) base->SetPosition({nowPos.x, nowPos.y, 0.f});
}

void DragBgController::OnDrag(PointerEventData& e) {
  if (!drag) return;
  drag->downType = ConfigEnum::Move;
  // The centre is the touch-down point, where the base now stands, not its home place.
  drag->PlaceKnob(nowPos, e.position);
}

void DragBgController::OnEndDrag(PointerEventData&) {
  if (!drag) return;
  drag->downType = ConfigEnum::Up;
  drag->Recentre(nowPos);
}

void DragBgController::OnPointerUp(PointerEventData&) {
  if (!drag) return;
  drag->downType = ConfigEnum::Up;
  if (Transform* base = Base()) base->SetPosition({drag->moveBackPos.x, drag->moveBackPos.y, 0.f});
}
