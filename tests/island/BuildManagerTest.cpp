/*
 * Checks how the camera answers input: one finger turns the pivot, while two fingers or the wheel
 * change the field of view within limits. Expected values build on each other inside a test, since
 * angle and field of view carry over from one gesture to the next. An open panel blocks all of
 * this.
 */
#include <gtest/gtest.h>

#include "island/BuildCanvas.h"
#include "island/BuildManager.h"
#include "island/IslandFixture.h"
#include "platform/render/Renderers.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

// Open water below the island, clear of every interface element.
const Vec2 kSea{360.f, 300.f};

class BuildManagerTest : public IslandFixture {
 protected:
  void SetUp() override {
    IslandFixture::SetUp();
    EnterIsland();
    manager = Camera();
    ASSERT_NE(manager, nullptr);
    camera = manager->mainCamera.Get();
    pivot = manager->cameraRotate.Get();
  }
  // Two fingers `from` pixels apart move to `to` pixels apart over `steps` frames.
  void Pinch(float from, float to, int steps) {
    // Both fingers go down and get a frame of their own, so the starting distance is known before
    // they move.
    PushPointer(PointerInput::Phase::Down, kSea - Vec2(from / 2.f, 0.f), 1);
    PushPointer(PointerInput::Phase::Down, kSea + Vec2(from / 2.f, 0.f), 2);
    StepFrames(1);
    for (int i = 1; i <= steps; ++i) {
      // Equal steps in distance; the last one, i == steps, lands on `to`.
      float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
      PushPointer(PointerInput::Phase::Move, kSea - Vec2(d / 2.f, 0.f), 1);
      PushPointer(PointerInput::Phase::Move, kSea + Vec2(d / 2.f, 0.f), 2);
      StepFrames(1);
    }
    PushPointer(PointerInput::Phase::Up, kSea - Vec2(to / 2.f, 0.f), 1);
    PushPointer(PointerInput::Phase::Up, kSea + Vec2(to / 2.f, 0.f), 2);
    StepFrames(1);
  }
  BuildManager* manager = nullptr;
  // Needs `tw::` because the fixture's Camera() hides the type's name.
  tw::Camera* camera = nullptr;
  GameObject* pivot = nullptr;
};

TEST_F(BuildManagerTest, OneFingerTurnsThePivotByATenthOfADegreeAPixel) {
  // 200 pixels across give 20 degrees, and the 150 pixels of vertical movement are ignored. The
  // drag back adds -30, which leaves -10.
  DragScreen(*engine, kSea, kSea + Vec2(200.f, 150.f), 4);
  EXPECT_NEAR(manager->offs.y, 20.f, 1e-3f);
  EXPECT_EQ(manager->offs.x, 0.f);
  const Vec3 e = pivot->transform.EulerAngles();
  EXPECT_NEAR(e.x, 0.f, 1e-3f);
  EXPECT_NEAR(e.y, 20.f, 1e-3f);
  EXPECT_NEAR(e.z, 0.f, 1e-3f);
  DragScreen(*engine, kSea, kSea - Vec2(300.f, 0.f), 3);
  EXPECT_NEAR(manager->offs.y, -10.f, 1e-3f);
  EXPECT_EQ(camera->fieldOfView, 60.f);
}

TEST_F(BuildManagerTest, TwoFingersZoomAndAStepOutOfRangeIsDroppedWhole) {
  // Zooming takes 0.05 degrees per pixel of change in distance: 100 pixels wider lowers the field
  // of view from 60 to 55.
  Pinch(100.f, 200.f, 1);  // spread by 100 pixels in one frame
  EXPECT_NEAR(camera->fieldOfView, 55.f, 1e-4f);
  EXPECT_EQ(manager->offs.y, 0.f);  // no turning while two fingers are down
  Pinch(700.f, 300.f, 2);           // closer by 200 a frame: +10 twice
  EXPECT_NEAR(camera->fieldOfView, 75.f, 1e-4f);
  Pinch(600.f, 200.f, 1);  // +20 would reach 95: dropped, not clamped
  EXPECT_NEAR(camera->fieldOfView, 75.f, 1e-4f);
  Pinch(100.f, 800.f, 1);  // -35 would reach 40, the edge itself
  EXPECT_NEAR(camera->fieldOfView, 40.f, 1e-4f);
}

TEST_F(BuildManagerTest, TheWheelZoomsInTheSameRange) {
  Input::PushWheel(2.f);
  StepFrames(1);
  EXPECT_NEAR(camera->fieldOfView, 60.f - 2.f * BuildManager::kWheelDegrees, 1e-4f);
  // Repeats the outward notch 30 times, so those after the limit show that it holds.
  for (int i = 0; i < 30; ++i) {
    Input::PushWheel(-1.f);
    StepFrames(1);
  }
  EXPECT_NEAR(camera->fieldOfView, BuildManager::kMaxFieldOfView, 1e-4f);
}

TEST_F(BuildManagerTest, APanelHoldsTheIslandStill) {
  Screen()->OpenMoreCoinTip();
  // A frame passes with the panel open before any input arrives.
  StepFrames(1);
  DragScreen(*engine, kSea, kSea + Vec2(200.f, 0.f), 4);
  Input::PushWheel(3.f);
  StepFrames(1);
  EXPECT_EQ(manager->offs.y, 0.f);
  EXPECT_EQ(camera->fieldOfView, 60.f);
}

TEST_F(BuildManagerTest, ADragThatBeginsOnABuildingTurnsWithoutOpeningIt) {
  const Vec2 at = PlotPoint(1);
  // The press also outlasts the 0.2 s allowed for a tap, so releasing it opens nothing.
  DragScreen(*engine, at, at + Vec2(150.f, 0.f), 15);  // a quarter of a second
  EXPECT_NEAR(manager->offs.y, 15.f, 1e-3f);
  EXPECT_FALSE(Screen()->IsOpen());
}

}  // namespace
