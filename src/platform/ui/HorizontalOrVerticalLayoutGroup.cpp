/*
 * Lays children along one axis and fits each one separately across the other. Totals adds up the
 * minimum, preferred and flexible sizes, and Arrange compares them with the rectangle to decide
 * whether children grow, shrink or move as a block. Both ask ChildSizes with the same flags, so
 * the shares handed out match the totals.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace tw {

void HorizontalOrVerticalLayoutGroup::Totals(int axis, float& min, float& preferred, float& flexible) {
  const std::vector<Transform*>& children = LayoutChildren();
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // True for the axis the children follow: sizes add up there, while across it the largest child
  // decides.
  bool along = (axis == 1) == _vertical;
  float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  min = preferred = flexible = 0.f;
  for (Transform* c : children) {
    float cm, cp, cf;
    ChildSizes(*c, axis, control, expand, cm, cp, cf);
    if (along) {
      min += cm + spacing;
      preferred += cp + spacing;
      flexible += cf;
    } else {
      min = std::max(min, cm);
      preferred = std::max(preferred, cp);
      flexible = std::max(flexible, cf);
    }
  }
  // The loop added a gap after every child, the last one included.
  if (along && !children.empty()) {
    min -= spacing;
    preferred -= spacing;
  }
  min += pad;
  // Both totals include the padding from here on, and preferred is never below min.
  preferred = std::max(preferred + pad, min);
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
  Vec2 out;
  float m, f;
  Totals(0, m, out.x, f);
  Totals(1, m, out.y, f);
  return out;
}

Vec2 HorizontalOrVerticalLayoutGroup::MinSize() {
  Vec2 out;
  float p, f;
  Totals(0, out.x, p, f);
  Totals(1, out.y, p, f);
  return out;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  float totalMin[2], totalPreferred[2], totalFlexible[2];
  for (int axis = 0; axis < 2; ++axis)
    Totals(axis, totalMin[axis], totalPreferred[axis], totalFlexible[axis]);
  // Totals fill the shared child buffer; it stays valid for the rest of this call.
  const std::vector<Transform*>& children = LayoutChildren();
  if (children.empty()) return;
  Vec2 size = transform->RectSize();
  for (int axis = 0; axis < 2; ++axis) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float align = axis == 0 ? AnchorX(childAlignment) : AnchorFromTop(childAlignment);
    bool along = (axis == 1) == _vertical;
    if (along) {
      float pos = axis == 0 ? padding.left : padding.top;
      float surplus = size[axis] - totalPreferred[axis];
      float perFlexible = 0.f;
      // Spare room goes to the flexible children by weight: 90 spare over a total of 3 gives 30
      // per unit. When none is flexible, the whole block is aligned instead.
      if (surplus > 0.f) {
        if (totalFlexible[axis] == 0.f)
          pos = StartOffset(axis,
                            totalPreferred[axis] - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else
          perFlexible = surplus / totalFlexible[axis];
      }
      // Below the preferred total, sizes shrink from preferred towards min.
      float shrink = 1.f;
      // With min 100, preferred 300 and size 200, shrink is 0.5, so a child of min 20 and
      // preferred 80 gets 50. The first test avoids dividing by zero.
      if (totalPreferred[axis] != totalMin[axis] && surplus < 0.f)
        shrink =
            std::clamp((size[axis] - totalMin[axis]) / (totalPreferred[axis] - totalMin[axis]), 0.f, 1.f);
      size_t n = children.size();
      for (size_t k = 0; k < n; ++k) {
        Transform& c = *children[reverseArrangement ? n - 1 - k : k];
        float cm, cp, cf;
        ChildSizes(c, axis, control, expand, cm, cp, cf);
        float childSize = cm + (cp - cm) * shrink + cf * perFlexible;
        if (control) {
          PlaceChild(c, axis, pos, childSize);
        } else {
          float own = c.RectSize()[axis];
          // The child is aligned inside its slot: 60 wide in a slot of 100, centred, it moves by
          // 20.
          PlaceChild(c, axis, pos + (childSize - own) * align, -1.f);
        }
        pos += childSize + spacing;
      }
    } else {
      float inner = size[axis] - (axis == 0 ? padding.Horizontal() : padding.Vertical());
      for (Transform* cp0 : children) {
        Transform& c = *cp0;
        float cm, cp, cf;
        ChildSizes(c, axis, control, expand, cm, cp, cf);
        // A child that isn't flexible stops at its preferred size: with 180 inside, min 50 and
        // preferred 120 it takes 120, a flexible one 180.
        float required = std::clamp(inner, cm, cf > 0.f ? size[axis] : cp);
        float start = StartOffset(axis, required);
        if (control) {
          PlaceChild(c, axis, start, required);
        } else {
          float own = c.RectSize()[axis];
          PlaceChild(c, axis, start + (required - own) * align, -1.f);
        }
      }
    }
  }
}

}  // namespace tw
