/*
 * Tests an on-screen joystick driven by pointer input on a real canvas. A press on the touch area
 * moves the base under the finger, dragging shifts the knob within a fixed radius, and a release
 * puts both back. Pushed pointer events take effect when frames are stepped, so the checks come
 * after a StepFrames. Base positions are compared in screen pixels, but the knob's offsets in
 * canvas units.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "match/DragBgController.h"
#include "match/DrogController.h"
#include "platform/ui/Image.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

constexpr float kBaseSize = 300.f;  // so the knob may leave the centre by 150 units

class DrogControllerTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Screen::SetSize(720, 1280);  // a canvas unit is 2/3 of a pixel: radius and pixels differ
    GameObject* canvas = MakeCanvas();
    area = MakeRect("Joystick", canvas, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {1.f, 1.f});
    // Fully transparent, yet the area still takes the pointer; the tests below press on it.
    area->AddComponent<Image>()->color.a = 0.f;
    base = MakeRect("RemoteBg", area, {0.f, 400.f}, {kBaseSize, kBaseSize}, {0.5f, 0.f}, {0.5f, 0.f});
    base->AddComponent<Image>();
    GameObject* core = MakeRect("Core", base, {0.f, 0.f}, {120.f, 120.f});
    core->AddComponent<Image>();
    knob = core->AddComponent<DrogController>();
    // Nothing here hands the knob over; the first test checks that the area found it by itself.
    touch = area->AddComponent<DragBgController>();
    StepFrames(1);
    // Read after a frame has run and before any press has moved the base, in screen pixels.
    home = Vec2(base->transform.Position());
  }

  Vec2 BasePos() const { return Vec2(base->transform.Position()); }
  Vec2 KnobLocal() const { return Vec2(knob->transform->LocalPosition()); }

  GameObject* area = nullptr;
  GameObject* base = nullptr;
  DrogController* knob = nullptr;
  DragBgController* touch = nullptr;
  Vec2 home{0.f};
};

TEST_F(DrogControllerTest, CreationTakesTheBasesHomeAndHalfItsWidth) {
  EXPECT_EQ(touch->drag, knob);
  EXPECT_FLOAT_EQ(knob->maxRadius, kBaseSize / 2.f);
  // Anchored at the middle of a 720 pixel width, the base sits at x 360; 400 units up is about
  // 266.7 pixels.
  EXPECT_NEAR(knob->moveBackPos.x, 360.f, 1e-3f);
  EXPECT_NEAR(knob->moveBackPos.y, 400.f * 1280.f / 1920.f, 1e-3f);
  EXPECT_EQ(knob->downType, ConfigEnum::Default);
}

// Drags on the touch area from a point away from the base's home: the base jumps under the finger,
// the knob follows the finger up to the rim, and its offsets are in interface units, not normalised.
TEST_F(DrogControllerTest, DraggingOnTheAreaPullsTheKnobAtMostToTheRim) {
  const float unit = 1280.f / 1920.f;  // pixels per canvas unit
  struct Case {
    Vec2 dragPixels;
    Vec2 expectUnits;
  };
  // The rim is at 150 units. A drag of (300, 400) pixels is 750 units long in the direction (0.6,
  // 0.8), so it is cut to (90, 120). A drag of (40, 30) pixels is 75 units long and stays whole as
  // (60, 45).
  const Case cases[] = {
      {{500.f, 0.f}, {150.f, 0.f}},
      {{0.f, -400.f}, {0.f, -150.f}},
      {{300.f, 400.f}, {90.f, 120.f}},
      {{40.f, 30.f}, {40.f / unit, 30.f / unit}},  // inside the rim: follows the finger
  };
  const Vec2 press{200.f, 300.f};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.dragPixels.x << "," << c.dragPixels.y);
    // The finger stays down so that the held offsets can be read before the release pushed below.
    DragScreen(*engine, press, press + c.dragPixels, 4, /*release=*/false);
    StepFrames(1);
    EXPECT_EQ(knob->downType, ConfigEnum::Move);
    EXPECT_NEAR(glm::distance(BasePos(), press), 0.f, 1e-3f);
    EXPECT_NEAR(knob->horizontal, c.expectUnits.x, 0.05f);
    EXPECT_NEAR(knob->vertical, c.expectUnits.y, 0.05f);
    EXPECT_NEAR(knob->Horizontal(), knob->horizontal, 0.f);

    PushPointer(PointerInput::Phase::Up, press + c.dragPixels);
    StepFrames(2);
    EXPECT_EQ(knob->downType, ConfigEnum::Up);
    EXPECT_NEAR(glm::distance(BasePos(), home), 0.f, 1e-3f) << "the base goes back home";
    EXPECT_NEAR(glm::length(KnobLocal()), 0.f, 1e-3f) << "the knob is centred on the base";
    EXPECT_EQ(knob->horizontal, 0.f);
    EXPECT_EQ(knob->vertical, 0.f);
  }
}

TEST_F(DrogControllerTest, TapWithoutMovingGivesDownThenUpAndMovesTheBaseThereAndBack) {
  const Vec2 press{150.f, 700.f};
  PushPointer(PointerInput::Phase::Down, press);
  StepFrames(1);
  EXPECT_EQ(knob->downType, ConfigEnum::Down);
  EXPECT_NEAR(glm::distance(BasePos(), press), 0.f, 1e-3f);
  EXPECT_EQ(knob->horizontal, 0.f);

  PushPointer(PointerInput::Phase::Up, press);
  StepFrames(1);
  EXPECT_EQ(knob->downType, ConfigEnum::Up);
  EXPECT_NEAR(glm::distance(BasePos(), home), 0.f, 1e-3f);
  EXPECT_EQ(knob->horizontal, 0.f);
  EXPECT_EQ(knob->vertical, 0.f);
}

TEST_F(DrogControllerTest, DraggingTheKnobItselfLeavesTheBaseHome) {
  // The drag goes far past the rim, so vertical stops at 150.
  ASSERT_TRUE(DragPath(*engine, "Canvas/Joystick/RemoteBg/Core", {0.f, 600.f}, 5, /*release=*/false));
  StepFrames(1);
  EXPECT_EQ(knob->downType, ConfigEnum::Move);
  EXPECT_NEAR(glm::distance(BasePos(), home), 0.f, 1e-3f);
  EXPECT_NEAR(knob->horizontal, 0.f, 0.05f);
  EXPECT_NEAR(knob->vertical, 150.f, 0.05f);

  PushPointer(PointerInput::Phase::Up, home + Vec2(0.f, 600.f));
  StepFrames(2);
  EXPECT_EQ(knob->downType, ConfigEnum::Up);
  EXPECT_NEAR(glm::length(KnobLocal()), 0.f, 1e-3f);
  EXPECT_EQ(knob->vertical, 0.f);
}

}  // namespace
