#pragma once
// A scroll view: dragging moves `content` inside `viewport` (which should carry a RectMask2D to
// clip it). Elastic movement lets the content go past its edges and springs back; clamped movement
// keeps it inside; inertia keeps it gliding after a release.
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace tw {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<GameObject> content;
  Ref<GameObject> viewport;  // this object when empty
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back (roughly)
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after one second
  Vec2 velocity{0.f};               // canvas units per second
  UiEvent<Vec2> onValueChanged;

  // 0 at the left / bottom edge, 1 at the right / top.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }
  void StopMovement() { velocity = Vec2(0.f); }
  bool Dragging() const { return _dragging; }

  void LateUpdate() override;
  void OnDisable() override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  struct Bounds {
    Vec2 min{0.f}, max{0.f};
    Vec2 Size() const { return max - min; }
  };
  // Both in the content's parent space.
  bool ComputeBounds(Bounds& view, Bounds& contentBounds) const;
  Vec2 CalculateOffset(const Bounds& view, const Bounds& contentBounds, Vec2 delta) const;
  void SetContentPosition(Vec2 anchored);
  void SetAxis(int axis, float value);
  bool LocalPointer(Vec2 screen, Vec2& local) const;
  void LayoutContent();

  bool _dragging = false;
  int _dragPointer = -1;
  Vec2 _pointerStart{0.f};
  Vec2 _contentStart{0.f};
  Vec2 _prevPosition{0.f};
  Bounds _prevView, _prevContent;
  bool _hasPrev = false;
  bool _warnedNoContent = false;
};

}  // namespace tw
