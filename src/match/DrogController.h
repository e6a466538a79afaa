#pragma once
// The joystick's knob. Its offset from the base's centre is the steering direction the player's
// whirlpool reads; its state says whether the finger is down, dragging or released.
#include "platform/core/Engine.h"
#include "platform/ui/PointerHandlers.h"

enum class ConfigEnum { Default = 0, Down = 1, Up = 2, Move = 3 };

class DrogController : public tw::Behaviour,
                       public tw::IPointerDownHandler,
                       public tw::IPointerUpHandler,
                       public tw::IDragHandler,
                       public tw::IEndDragHandler {
 public:
  float maxRadius = 100.f;    // interface units; half the base's width after creation
  tw::Vec2 moveBackPos{0.f};  // the base's home place (screen position)
  float horizontal = 0.f;     // knob's local x relative to the base
  float vertical = 0.f;       // knob's local y relative to the base
  ConfigEnum downType = ConfigEnum::Default;
  tw::Ref<tw::Transform> canvas;  // the screen's canvas, set by its builder

  float Horizontal() const { return horizontal; }
  float Vertical() const { return vertical; }
  void SetHorizontal(float h) { horizontal = h; }
  void SetVertical(float v) { vertical = v; }

  void Awake() override;
  void Update() override;

  void OnPointerDown(tw::PointerEventData& e) override;
  void OnPointerUp(tw::PointerEventData& e) override;
  void OnDrag(tw::PointerEventData& e) override;
  void OnEndDrag(tw::PointerEventData& e) override;

  // Puts the knob `pointer − centre` away from `centre`, at most on the base's rim (both in screen
  // positions).
  void PlaceKnob(const tw::Vec2& centre, const tw::Vec2& pointer);
  // Back to the base's centre, from wherever the knob was.
  void Recentre(const tw::Vec2& via);
};
