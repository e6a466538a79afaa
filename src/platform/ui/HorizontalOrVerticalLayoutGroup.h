#pragma once
// Lays children out in one row or one column. Sizes come from the children (their current size,
// or with childControl their LayoutElement); childForceExpand hands them the spare room.
#include "platform/ui/LayoutGroup.h"

namespace tw {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.f;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  Vec2 PreferredSize() override;
  Vec2 MinSize() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
  void Arrange() override;

 private:
  void Totals(int axis, float& min, float& preferred, float& flexible);
  bool _vertical;
};

}  // namespace tw
