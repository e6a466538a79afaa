#pragma once
// Toggles that act as one choice.
#include <vector>

#include "platform/core/Component.h"

namespace tw {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // Toggles of the group that are on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Without allowSwitchOff: exactly one on (the first that joined when none is); with it: at most one.
  void EnsureValidState();

  void Start() override;
  void OnEnable() override;

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyToggleOn(Toggle* t, bool sendCallback);
  bool AnyOtherOn(const Toggle* t) const;
  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace tw
