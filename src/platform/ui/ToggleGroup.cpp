/*
 * Holds the toggles that joined and keeps their on states consistent. Toggle::Set calls in here
 * when one turns on, and the group turns the rest off; EnsureValidState settles whatever changed
 * while the group was not active.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace tw {

void ToggleGroup::Register(Toggle* t) {
  // A toggle can register again, as on each enable, and must stay listed once in its first place.
  for (auto& r : _toggles)
    if (r.Get() == t) return;
  _toggles.emplace_back(t);
  // A toggle that joins while on wins the group.
  if (t->IsOn() && IsActiveAndEnabled()) NotifyToggleOn(t, true);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(_toggles, [&](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& r : _toggles)
    if (r && r->IsOn()) return true;
  return false;
}

bool ToggleGroup::AnyOtherOn(const Toggle* t) const {
  for (auto& r : _toggles)
    if (r && r.Get() != t && r->IsOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : _toggles)
    if (r && r->IsOn()) out.push_back(r.Get());
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  std::vector<Ref<Toggle>> others = _toggles;  // callbacks may change the group
  for (auto& r : others) {
    Toggle* t = r.Get();
    if (!t || t == on || !t->_isOn) continue;
    // Written directly, bypassing Toggle::Set and its rule about the last toggle. The new toggle
    // is already on when these callbacks run.
    t->_isOn = false;
    t->ShowGraphic();
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool keep = allowSwitchOff;
  // Otherwise Toggle::Set would refuse to turn off the last one.
  allowSwitchOff = true;
  std::vector<Ref<Toggle>> all = _toggles;
  for (auto& r : all)
    if (Toggle* t = r.Get()) t->Set(false, sendCallback);
  allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> on = ActiveToggles();
  if (on.size() > 1) {
    // The earliest to join stays on: with A, B and C on, B and C go off.
    for (size_t i = 1; i < on.size(); ++i) {
      on[i]->_isOn = false;
      on[i]->ShowGraphic();
      on[i]->onValueChanged.Invoke(false);
    }
  } else if (on.empty() && !allowSwitchOff) {
    for (auto& r : _toggles) {
      if (Toggle* t = r.Get(); t && t->IsActiveAndEnabled()) {
        t->SetIsOn(true);
        break;
      }
    }
  }
}

void ToggleGroup::Start() {
  EnsureValidState();
}

void ToggleGroup::OnEnable() {
  // Before Start has run, the check is left to Start.
  if (Started()) EnsureValidState();
}

}  // namespace tw
