/*
 * Checks what a plot's model makes of a pointer press: a short one opens the plot panel, while a
 * long one, a second finger or an open panel prevents it. The fixture enters the island first, and
 * each test then feeds pointer events and steps frames, since events take effect as frames run.
 */
#include <gtest/gtest.h>

#include "island/BuildCanvas.h"
#include "island/BuildChild.h"
#include "island/IslandFixture.h"
#include "island/content/IslandContent.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

constexpr int kPlot = 3;

class BuildChildTest : public IslandFixture {
 protected:
  void SetUp() override {
    IslandFixture::SetUp();
    EnterIsland();
  }
  // Holds a press on the plot for `frames` frames, then releases it at `releaseAt` (the plot when
  // not given).
  void Press(int frames, Vec2 releaseAt = Vec2(-1.f)) {
    // Worked out at each call from where the plot is on screen. A negative x in `releaseAt` stands
    // for "not given", so a real release point needs x of 0 or more.
    const Vec2 at = PlotPoint(kPlot);
    PushPointer(PointerInput::Phase::Down, at);
    StepFrames(frames);
    PushPointer(PointerInput::Phase::Up, releaseAt.x < 0.f ? at : releaseAt);
    StepFrames(1);
  }
};

TEST_F(BuildChildTest, AQuickTapOpensThePanelWithTheModelsValues) {
  Press(1);
  ASSERT_TRUE(Screen()->switchListOpen);
  EXPECT_EQ(Screen()->curMassif, kPlot);
  // The plot is empty, so level 1 is the level on offer.
  EXPECT_EQ(Screen()->buildLevel, 1);
  EXPECT_EQ(Screen()->buildStatus, BuildStatus::Create);
  EXPECT_EQ(Screen()->upgradeBuildName, "Hamburger");
  EXPECT_NE(Screen()->switchIcon, nullptr);
}

TEST_F(BuildChildTest, AHoldOfAFifthOfASecondOpensNothingAndTheNextPressStartsAfresh) {
  Press(13);  // 13 frames of 1/60 s: past 0.2 s
  EXPECT_FALSE(Screen()->IsOpen());
  // The timed-out press must clear both flag and timer; time left over would make the next press
  // too long.
  EXPECT_FALSE(Model(kPlot)->isDown);
  EXPECT_EQ(Model(kPlot)->downTime, 0.f);
  // 10 frames are about 0.167 s, under the 0.2 s limit.
  Press(10);
  EXPECT_TRUE(Screen()->switchListOpen);
}

TEST_F(BuildChildTest, AQuickReleaseAwayFromTheModelStillOpensThePanel) {
  Press(2, {20.f, 20.f});
  EXPECT_TRUE(Screen()->switchListOpen);
}

TEST_F(BuildChildTest, WhileAPanelIsOpenPressesNeitherTimeNorOpen) {
  Screen()->OpenMoreCoinTip();
  StepFrames(1);
  const Vec2 at = PlotPoint(kPlot);
  PushPointer(PointerInput::Phase::Down, at);
  StepFrames(2);
  EXPECT_FALSE(Model(kPlot)->isDown);
  PushPointer(PointerInput::Phase::Up, at);
  StepFrames(1);
  EXPECT_FALSE(Screen()->switchListOpen);
}

TEST_F(BuildChildTest, ASecondFingerMakesThePressAPinchNotATap) {
  const Vec2 at = PlotPoint(kPlot);
  PushPointer(PointerInput::Phase::Down, at, 1);
  StepFrames(1);
  // Pointer id 2 goes down while id 1 is still held.
  PushPointer(PointerInput::Phase::Down, at + Vec2(200.f, 0.f), 2);
  StepFrames(1);
  PushPointer(PointerInput::Phase::Up, at, 1);
  PushPointer(PointerInput::Phase::Up, at + Vec2(200.f, 0.f), 2);
  StepFrames(2);
  EXPECT_FALSE(Screen()->IsOpen());
}

TEST_F(BuildChildTest, APlotWithoutARecordShowsNothing) {
  GameObject* plot = engine->FindObject("Island")->Find("Plot" + std::to_string(kPlot));
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->transform.ChildCount(), 1);
  // Index 2 is the record with id 3.
  island_content::SharedData().buildingData.erase(island_content::SharedData().buildingData.begin() + 2);
  EnterIsland();
  // Looked up again, because entering the island anew replaces the earlier objects.
  plot = engine->FindObject("Island")->Find("Plot" + std::to_string(kPlot));
  EXPECT_EQ(plot->transform.ChildCount(), 0);
}

}  // namespace
