/*
 * Turns touches on the full-screen area into movements of the joystick's base and knob. Awake
 * finds the knob; a press stores the touch point in _nowPos, drags measure from it, and the
 * release takes the base home. Without a knob the handlers do nothing.
 */
#include "match/DragBgController.h"

#include "match/DrogController.h"
#include "platform/device/Log.h"
#include "profile/LocalData.h"

using namespace tw;

namespace {
// A fixed joystick stays at its home place; the knob shows the drag from where the finger went down.
bool Fixed() {
  return LocalData::settingsData.joystick == JoystickMode::Fixed;
}
}  // namespace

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
  // Stored before the Fixed test, because OnDrag needs it in both modes.
  _nowPos = e.position;
  if (Fixed()) return;
  if (Transform* base = Base()) base->SetPosition({_nowPos.x, _nowPos.y, 0.f});
}

void DragBgController::OnDrag(PointerEventData& e) {
  DrogController* knob = drag.Get();
  if (!knob) return;
  knob->downType = ConfigEnum::Move;
  if (Fixed()) {
    // With home at (200, 300), a touch at (500, 400) dragged to (530, 400) puts the knob 30 to the
    // right of home.
    knob->PlaceKnob(knob->moveBackPos, knob->moveBackPos + (e.position - _nowPos));
    return;
  }
  knob->PlaceKnob(_nowPos, e.position);
}

void DragBgController::OnEndDrag(PointerEventData&) {
  DrogController* knob = drag.Get();
  if (!knob) return;
  knob->downType = ConfigEnum::Up;
  // A floating base still stands at _nowPos here; OnPointerUp is what moves it home.
  knob->Recentre(Fixed() ? knob->moveBackPos : _nowPos);
}

void DragBgController::OnPointerUp(PointerEventData&) {
  DrogController* knob = drag.Get();
  if (!knob) return;
  knob->downType = ConfigEnum::Up;
  if (Transform* base = Base()) base->SetPosition({knob->moveBackPos.x, knob->moveBackPos.y, 0.f});
}
