#pragma once
// An on/off control. Its graphic (the check mark) shows while it is on. In a group, turning one
// on turns the others off, and a group that does not allow switching off keeps one on.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace tw {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;  // shown while on
  UiEvent<bool> onValueChanged;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* Group() const { return _group.Get(); }
  void SetGroup(ToggleGroup* group);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool _isOn = false;
  Ref<ToggleGroup> _group;
};

}  // namespace tw
