#pragma once
// Places the active children of its rectangle. Groups lay out in the interface's layout pass (in
// the input step and again before drawing) and whenever LayoutNow() is called; only changed values
// are written, so an unchanged layout costs no transform updates.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/TextAnchor.h"

namespace tw {

struct RectOffset {
  float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void LayoutNow();
  // What the group needs to show every child (for a ContentSizeFitter on the same object).
  virtual Vec2 MinSize() { return PreferredSize(); }
  virtual Vec2 PreferredSize() = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Sizes of a child along an axis (0 x, 1 y) as a layout that controls sizes sees them.
  static void ChildSizes(Transform& child, int axis, bool controlSize, bool forceExpand, float& min,
                         float& preferred, float& flexible);

 protected:
  virtual void Arrange() = 0;
  // Active children that take part, in sibling order (reuses one buffer).
  const std::vector<Transform*>& LayoutChildren();
  // Left-top placement of a child along an axis: `pos` from the parent's left (x) or top (y) edge.
  // A size below 0 keeps the child's current size.
  static void PlaceChild(Transform& child, int axis, float pos, float size);
  // Offset from the left/top edge at which content of this size starts, after alignment.
  float StartOffset(int axis, float requiredWithoutPadding) const;

 private:
  std::vector<Transform*> _children;
};

}  // namespace tw
