#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace tw {

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

// The mark may be assigned after creation (scenes are built in code).
void Toggle::Start() {
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = _group.Get()) g->Register(this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = _group.Get()) g->Unregister(this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = _group.Get()) g->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group == _group.Get()) return;
  if (ToggleGroup* old = _group.Get()) old->Unregister(this);
  _group = group;
  if (group && IsActiveAndEnabled()) group->Register(this);
}

void Toggle::Set(bool on, bool notify) {
  if (on == _isOn) return;
  ToggleGroup* g = _group.Get();
  bool inGroup = g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
  // A group that may not be all off keeps its last toggle on.
  if (!on && inGroup && !g->allowSwitchOff && !g->AnyOtherOn(this)) return;
  _isOn = on;
  if (on && inGroup) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetStateAlpha(_isOn ? 1.f : 0.f);
}

void Toggle::OnPointerClick(PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  SetIsOn(!_isOn);
}

}  // namespace tw
