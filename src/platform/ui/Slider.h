#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider; it drives a
// fill rectangle (its anchors, or a filled image's fill amount) and a handle rectangle.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace tw {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<GameObject> fillRect;
  Ref<GameObject> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  // The value within the current range (rounded when wholeNumbers).
  float Value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateFromPointer(Vec2 screen);
  int Axis() const;
  bool Reversed() const;
  float _value = 0.f;
  Vec2 _offset{0.f};  // where on the handle the press began, so the handle does not jump
};

}  // namespace tw
