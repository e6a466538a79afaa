#pragma once
// Lays children out in cells of a fixed size, row by row (or column by column) from a corner.
#include "platform/ui/LayoutGroup.h"

namespace tw {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100.f, 100.f};
  Vec2 spacing{0.f, 0.f};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  Vec2 PreferredSize() override;
  // Columns and rows for `childCount` children in the current rectangle.
  void CellCounts(int childCount, int& columns, int& rows) const;

 protected:
  void Arrange() override;
};

}  // namespace tw
