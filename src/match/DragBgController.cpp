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
  DrogController* knob = drag.Get();
  return knob ? knob->transform->Parent() : nullptr;
}

void DragBgController::OnPointerDown(PointerEventData& e) {
  DrogController* knob = drag.Get();
  if (!knob) return;
  knob->downType = ConfigEnum::Down;
  _nowPos = e.position;
  if (Transform* base = Base()) base->SetPosition({_nowPos.x, _nowPos.y, 0.f});
}

void DragBgController::OnDrag(PointerEventData& e) {
  DrogController* knob = drag.Get();
  if (!knob) return;
  knob->downType = ConfigEnum::Move;
  knob->PlaceKnob(_nowPos, e.position);
}

void DragBgController::OnEndDrag(PointerEventData&) {
  DrogController* knob = drag.Get();
  if (!knob) return;
  knob->downType = ConfigEnum::Up;
  knob->Recentre(_nowPos);
}

void DragBgController::OnPointerUp(PointerEventData&) {
  DrogController* knob = drag.Get();
  if (!knob) return;
  knob->downType = ConfigEnum::Up;
  if (Transform* base = Base()) base->SetPosition({knob->moveBackPos.x, knob->moveBackPos.y, 0.f});
}
