/*
 * Checks where layout groups put and size their children, and how a fitter sizes the parent from
 * them. Each test sets up the Grid box or a column, steps a frame so that the layout runs, and
 * then reads back rectangles. Settings and children may change between steps, and the same group
 * must then lay itself out again.
 */
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

class LayoutTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Screen::SetSize(720, 1280);
    canvas = MakeCanvas();
    box = MakeRect("Grid", canvas, {0, 0}, {400, 400});
  }
  // A child's top-left corner measured from the box's top-left corner, x right and y down, in units.
  Vec2 CellOf(int i) const {
    Vec2 blo, bhi, lo, hi;
    box->transform.WorldRect(blo, bhi);
    box->transform.GetChild(i)->WorldRect(lo, hi);
    // World rectangles are in pixels with y upwards, so the vertical offset is taken between the
    // two top edges. One unit is 2/3 px on this screen, and the factor 1.5 turns pixels back into
    // units.
    return Vec2(lo.x - blo.x, bhi.y - hi.y) * 1.5f;
  }
  void AddChildren(int n) {
    // Names continue from the current child count, so a second call adds to the row without
    // repeating a name: after C0 to C2 comes C3.
    for (int i = 0; i < n; ++i)
      MakeRect("C" + std::to_string(box->transform.ChildCount()), box, {0, 0}, {10, 10});
  }
  GameObject* canvas = nullptr;
  GameObject* box = nullptr;
};

TEST_F(LayoutTest, GridPlacesCellsFromItsCorner) {
  struct Case {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    TextAnchor alignment;
    // May list fewer cells than there are children; the loop checks only as many as are given.
    std::vector<Vec2> cells;  // of the first children
  };
  using C = GridLayoutGroup::Constraint;
  using K = GridLayoutGroup::Corner;
  // Cells 100 x 50, spacing 10 x 5, padding left 20 and top 30; five children.
  std::vector<Case> cases = {
      {"two columns",
       C::FixedColumnCount,
       2,
       K::UpperLeft,
       TextAnchor::UpperLeft,
       {{20, 30}, {130, 30}, {20, 85}, {130, 85}, {20, 140}}},
      {"two rows",
       C::FixedRowCount,
       2,
       K::UpperLeft,
       TextAnchor::UpperLeft,
       {{20, 30}, {130, 30}, {240, 30}, {20, 85}}},
      {"as many columns as fit",
       C::Flexible,
       0,
       K::UpperLeft,
       TextAnchor::UpperLeft,
       {{20, 30}, {130, 30}, {240, 30}, {20, 85}}},
      {"from the upper right",
       C::FixedColumnCount,
       2,
       K::UpperRight,
       TextAnchor::UpperLeft,
       {{130, 30}, {20, 30}, {130, 85}}},
      {"from the lower left",
       C::FixedColumnCount,
       2,
       K::LowerLeft,
       TextAnchor::UpperLeft,
       {{20, 140}, {130, 140}, {20, 85}}},
      {"centred", C::FixedColumnCount, 2, K::UpperLeft, TextAnchor::MiddleCenter, {{105, 135}, {215, 135}}},
  };
  AddChildren(5);
  // One grid serves all the cases, so each case must set all four of the fields that vary. Columns
  // start at 20 and 20 + 100 + 10 = 130, rows at 30 and 30 + 50 + 5 = 85. In the flexible case 380
  // units remain beside the padding: three columns take 320, four would take 430.
  auto* grid = box->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  grid->padding.left = 20;
  grid->padding.top = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    grid->startCorner = c.corner;
    // Alignment moves the whole block of cells inside the padding. Two columns and three rows make
    // 210 x 160 in an area of 380 x 370, so the centred block starts at 20 + 85 = 105 and 30 + 105
    // = 135. The start corner only changes the filling order within the block.
    grid->childAlignment = c.alignment;
    StepFrames(1);
    for (size_t i = 0; i < c.cells.size(); ++i) {
      Vec2 at = CellOf(static_cast<int>(i));
      EXPECT_NEAR(at.x, c.cells[i].x, 0.01f) << "child " << i;
      EXPECT_NEAR(at.y, c.cells[i].y, 0.01f) << "child " << i;
    }
    // The children were made 10 x 10, so this shows that the grid sets their size as well as their
    // place.
    Vec2 lo, hi;
    box->transform.GetChild(0)->WorldRect(lo, hi);
    EXPECT_NEAR((hi.x - lo.x) * 1.5f, 100.f, 0.01f);
    EXPECT_NEAR((hi.y - lo.y) * 1.5f, 50.f, 0.01f);
  }
}

TEST_F(LayoutTest, GridFollowsChildrenAddedOrHidden) {
  auto* grid = box->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  AddChildren(3);
  StepFrames(1);
  box->transform.GetChild(0)->gameObject->SetActive(false);
  AddChildren(1);
  StepFrames(1);
  // The hidden first child leaves its cell to the next; the new fourth child takes the third cell.
  EXPECT_NEAR(glm::length(CellOf(1) - Vec2(0, 0)), 0.f, 0.01f);
  // CellOf counts hidden children too, so index 3 is the new child although it is only the third
  // one visible.
  EXPECT_NEAR(glm::length(CellOf(3) - Vec2(200, 0)), 0.f, 0.01f);
  // The version changes when a transform is written, so an equal number after two idle frames
  // means the grid did not touch this child again.
  unsigned version = box->transform.GetChild(1)->Version();
  StepFrames(2);
  EXPECT_EQ(box->transform.GetChild(1)->Version(), version) << "a settled layout writes nothing";
}

TEST_F(LayoutTest, FitterSizesAGridOrAColumnToItsChildren) {
  box->transform.SetPivot({0.5f, 1.f});
  auto* fitter = box->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* grid = box->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {0, 20};
  grid->padding.top = 10;
  grid->padding.bottom = 10;
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  AddChildren(9);  // three rows
  StepFrames(1);
  // Nine children in four columns fill rows of 4, 4 and 1. The height is both paddings, three
  // cells and the two gaps between them: 360.
  EXPECT_NEAR(box->transform.RectSize().y, 10 + 3 * 100 + 2 * 20 + 10, 1e-3f);
  EXPECT_NEAR(box->transform.RectSize().x, 400.f, 1e-3f) << "width left alone";

  GameObject* column = MakeRect("Column", canvas, {0, 0}, {300, 10});
  column->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* v = column->AddComponent<VerticalLayoutGroup>();
  v->spacing = 5;
  for (int h : {40, 60, 80}) MakeRect("Row", column, {0, 0}, {300, float(h)});
  StepFrames(1);
  // Unlike the grid, the column takes each row's own height: 180 plus two gaps of 5 is 190.
  EXPECT_NEAR(column->transform.RectSize().y, 40 + 60 + 80 + 2 * 5, 1e-3f);
}

}  // namespace
