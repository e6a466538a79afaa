/*
 * Drives a vertical scroll view through simulated frames, drags and taps, and checks where its
 * content ends up. The fixture builds a viewport, tall content and six buttons. Each test then
 * moves the content, either by setting the normalized position or by dragging the pointer, and
 * reads the result from the content's anchored y or from the component. Position 1 is the top and
 * 0 the bottom, so y runs from 0 to 800 as the position falls from 1 to 0. A position set past an
 * end is corrected only once frames are stepped.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

// A 400 x 400 view over a 400 x 1200 column, top aligned; 1 unit = 2/3 px.
class ScrollRectTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Screen::SetSize(720, 1280);
    GameObject* canvas = MakeCanvas();
    GameObject* root = MakeRect("Scroll", canvas, {0, 0}, {400, 400});
    // Anchors from 0 to 1 with a zero size stretch the viewport over the whole 400 x 400 root.
    GameObject* viewport = MakeRect("Viewport", root, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    viewport->AddComponent<Image>();
    viewport->AddComponent<RectMask2D>();
    // Anchored along the parent's top edge and stretched across it, so the content is exactly as
    // wide as the view and 1200 is its height.
    content = MakeRect("Content", viewport, {0, 0}, {0, 1200}, {0, 1}, {1, 1});
    // With the pivot on the top edge, anchored y equals the distance scrolled: 0 at the top, 1200
    // - 400 = 800 at the bottom.
    content->transform.SetPivot({0.5f, 1.f});
    for (int i = 0; i < 6; ++i) {
      GameObject* item = MakeRect("Item" + std::to_string(i), content, {0.f, -100.f - 200.f * i}, {300, 150},
                                  {0.5f, 1.f}, {0.5f, 1.f});
      item->AddComponent<Image>();
      // The index is captured by value, so each button reports its own number after the loop has
      // ended.
      item->AddComponent<Button>()->onClick.AddListener([this, i] { clicked.push_back(i); });
    }
    scroll = root->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    // Without inertia the content stops where a drag or setter leaves it, which the exact
    // positions below need.
    scroll->inertia = false;
  }
  // Units scrolled away from the top; it grows as the content moves up and is negative when pulled
  // down past the top.
  float ContentY() const { return content->transform.AnchoredPosition().y; }

  ScrollRect* scroll = nullptr;
  GameObject* content = nullptr;
  std::vector<int> clicked;
};

TEST_F(ScrollRectTest, NormalizedPositionSetAndGet) {
  StepFrames(1);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.f) << "top aligned";
  struct Case {
    float set;
    // Expected y is (1 - set) * 800, so 0.25 gives 600.
    float contentY;  // 800 units are hidden
  } cases[] = {{0.f, 800.f}, {0.25f, 600.f}, {1.f, 0.f}, {0.5f, 400.f}};
  for (const Case& c : cases) {
    scroll->SetVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(ContentY(), c.contentY, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.set, 1e-5f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, c.set, 1e-5f);
  }
  // The y part is honoured even though x has no range to move in: 0.3 goes in and 0 comes back.
  scroll->SetNormalizedPosition({0.3f, 0.75f});
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0.75f, 1e-5f);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0.f) << "content no wider than the view";
}

TEST_F(ScrollRectTest, PositionsPastTheEndsComeBackUnlessUnrestricted) {
  struct Case {
    const char* name;
    ScrollRect::MovementType type;
    float set;
    float afterOneFrame;  // -1: somewhere strictly between the set value and the end
    float afterOneSecond;
  } cases[] = {
      {"clamped", ScrollRect::MovementType::Clamped, 1.5f, 1.f, 1.f},
      {"clamped below", ScrollRect::MovementType::Clamped, -0.5f, 0.f, 0.f},
      {"elastic", ScrollRect::MovementType::Elastic, -0.5f, -1.f, 0.f},
      {"unrestricted", ScrollRect::MovementType::Unrestricted, 1.5f, 1.5f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scroll->movementType = c.type;
    scroll->SetVerticalNormalizedPosition(c.set);
    // The setter itself does not limit the value; the movement type acts in the frames that
    // follow.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.set, 1e-4f);
    StepFrames(1);
    float v = scroll->VerticalNormalizedPosition();
    if (c.afterOneFrame >= 0.f) {
      EXPECT_NEAR(v, c.afterOneFrame, 1e-4f);
    } else {
      EXPECT_GT(v, c.set);
      EXPECT_LT(v, 0.f);
    }
    StepSeconds(1.f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.afterOneSecond, 1e-3f);
    // Back to the top, as the unrestricted type would otherwise leave its 1.5 in place for a later
    // row.
    scroll->SetVerticalNormalizedPosition(1.f);
  }
}

TEST_F(ScrollRectTest, DraggingScrollsWithTheFinger) {
  std::vector<Vec2> changes;
  scroll->onValueChanged.AddListener([&](Vec2 p) { changes.push_back(p); });
  StepFrames(1);
  Vec2 centre{360.f, 640.f};
  DragScreen(*engine, centre, centre + Vec2(0.f, 200.f), 4);  // 200 px = 300 units up
  EXPECT_NEAR(ContentY(), 300.f, 1e-2f);
  // 300 of the 800 hidden units are scrolled away, so the position is 1 - 0.375 = 0.625, and the
  // last notification must carry the same value.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.f - 300.f / 800.f, 1e-4f);
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, 1.f - 300.f / 800.f, 1e-4f);
  EXPECT_TRUE(clicked.empty()) << "the press began on an item, but it became a drag";
}

TEST_F(ScrollRectTest, ClampedDragStopsAtTheEndAndElasticSpringsBack) {
  Vec2 centre{360.f, 640.f};
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // The final false keeps the pointer down, so the position can be read while the finger still
  // holds. The content already rests at the top, so any pull downwards goes past the end.
  DragScreen(*engine, centre, centre + Vec2(0.f, -300.f), 3, false);
  EXPECT_NEAR(ContentY(), 0.f, 1e-3f);
  // The release needs a frame of its own before the next drag presses again.
  PushPointer(PointerInput::Phase::Up, centre + Vec2(0.f, -300.f));
  StepFrames(1);

  scroll->movementType = ScrollRect::MovementType::Elastic;
  DragScreen(*engine, centre, centre + Vec2(0.f, -300.f), 3, false);
  float stretched = ContentY();
  EXPECT_LT(stretched, 0.f);
  // 300 px are 450 units, the distance the content would move if it followed the finger fully.
  EXPECT_GT(stretched, -450.f) << "pulled past the end less than the finger moved";
  PushPointer(PointerInput::Phase::Up, centre + Vec2(0.f, -300.f));
  StepSeconds(1.f);
  EXPECT_NEAR(ContentY(), 0.f, 0.5f);
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAfterARelease) {
  scroll->inertia = true;
  Vec2 centre{360.f, 640.f};
  // 150 px are 225 units, well inside the 800 available, so movement after the release comes from
  // inertia and not from a spring at the end.
  DragScreen(*engine, centre, centre + Vec2(0.f, 150.f), 3);
  float atRelease = ContentY();
  StepFrames(5);
  EXPECT_GT(ContentY(), atRelease + 1.f);
  StepSeconds(5.f);
  EXPECT_EQ(scroll->velocity, Vec2(0.f));
  EXPECT_LE(ContentY(), 800.f + 1e-3f) << "elastic movement brings it back inside";
}

TEST_F(ScrollRectTest, ItemsClippedByTheViewportTakeNoTaps) {
  StepFrames(1);
  // Items are centred 100, 300, ... 1100 units down the content; the view shows 400 of them.
  TapScreen(*engine, ScreenCentre(*content->Find("Item0")));
  // Item3 is centred 700 units down, outside the 0 to 400 in view, so a tap at its place must not
  // reach its button.
  TapScreen(*engine, ScreenCentre(*content->Find("Item3")));
  EXPECT_EQ(clicked, (std::vector<int>{0}));
  scroll->SetVerticalNormalizedPosition(0.f);  // the bottom in view: 800 to 1200 units down
  // Item0 is now above the view, while Item4, 900 units down, lies inside it; the two swap roles
  // compared with the first taps.
  StepFrames(1);
  TapScreen(*engine, ScreenCentre(*content->Find("Item0")));
  TapScreen(*engine, ScreenCentre(*content->Find("Item4")));
  EXPECT_EQ(clicked, (std::vector<int>{0, 4}));
}

}  // namespace
