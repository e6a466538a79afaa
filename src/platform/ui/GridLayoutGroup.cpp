/*
 * Works out how many columns and rows the grid has, then puts each child in a cell by its index.
 * Measuring and arranging both start from CellCounts, which reads the current rectangle when the
 * constraint is flexible, so the preferred size then depends on the size the grid has now.
 * Arranging aligns the block of used cells as a whole.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace tw {

void GridLayoutGroup::CellCounts(int childCount, int& columns, int& rows) const {
  Vec2 size = transform->RectSize();
  int count = std::max(1, constraintCount);
  int n = std::max(childCount, 1);
  auto fit = [](float room, float cell, float gap) {
    float step = cell + gap;
    // n cells have only n - 1 gaps, so one gap is added to the room before dividing: room 320,
    // cell 100 and gap 10 give 330 / 110 = 3. The small extra keeps an exact fit from rounding
    // down.
    return step > 0.f ? std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / step))) : 1;
  };
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
    // Rounds up so a part-filled last row counts: 7 children in 3 columns need 3 rows.
    rows = (n + columns - 1) / columns;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
    columns = (n + rows - 1) / rows;
  } else {
    columns = fit(size.x - padding.Horizontal(), cellSize.x, spacing.x);
    rows = fit(size.y - padding.Vertical(), cellSize.y, spacing.y);
  }
}

Vec2 GridLayoutGroup::PreferredSize() {
  int n = static_cast<int>(LayoutChildren().size());
  int columns = 1, rows = 1;
  CellCounts(n, columns, rows);
  // A flexible grid fills its width first (or its height when it runs vertically).
  if (constraint == Constraint::Flexible) {
    if (startAxis == Axis::Horizontal)
      rows = (std::max(n, 1) + columns - 1) / columns;
    else
      columns = (std::max(n, 1) + rows - 1) / rows;
  }
  if (n == 0) columns = rows = 0;
  auto length = [](int cells, float cell, float gap) {
    return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.f;
  };
  return {padding.Horizontal() + length(columns, cellSize.x, spacing.x),
          padding.Vertical() + length(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange() {
  const std::vector<Transform*>& children = LayoutChildren();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  int columns = 1, rows = 1;
  CellCounts(n, columns, rows);
  // Relies on the order of Corner: odd values are on the right, values from 2 up are at the
  // bottom.
  int cornerX = static_cast<int>(startCorner) % 2;
  int cornerY = static_cast<int>(startCorner) / 2;
  int perMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    perMainAxis = columns;
    // Unused columns don't count towards the block: 2 children in 5 columns are aligned as 2
    // cells.
    actualX = std::clamp(columns, 1, n);
    actualY = std::clamp(rows, 1, (n + perMainAxis - 1) / perMainAxis);
  } else {
    perMainAxis = rows;
    actualY = std::clamp(rows, 1, n);
    actualX = std::clamp(columns, 1, (n + perMainAxis - 1) / perMainAxis);
  }
  Vec2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
  Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis == Axis::Horizontal) {
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Mirrors within the used cells, so with 3 columns the first child goes to column 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    PlaceChild(*children[static_cast<size_t>(i)], 0,
               start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    PlaceChild(*children[static_cast<size_t>(i)], 1,
               start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

}  // namespace tw
