// The settings for hands and eyes in a running match: where the joystick rests and whether it
// follows the finger, what reduced motion leaves out, and when the device is asked to vibrate.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "match/AiController.h"
#include "match/CameraController.h"
#include "match/DrogController.h"
#include "match/GameManager.h"
#include "match/KillController.h"
#include "match/PlayerController.h"
#include "platform/device/Input.h"
#include "platform/device/Vibration.h"
#include "profile/GameModes.h"
#include "profile/LocalData.h"
#include "support/MatchFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

int Asked() {
  const std::string d = Vibration::Describe();
  const size_t at = d.find("asked=");
  return at == std::string::npos ? -1 : std::stoi(d.substr(at + 6));
}

struct JoystickCase {
  JoystickMode mode;
  JoystickSide side;
  const char* name;
};

class JoystickSettingTest : public MatchFixture, public ::testing::WithParamInterface<JoystickCase> {
 protected:
  // A phone's portrait screen, whatever window an earlier test left sized.
  void SetUp() override {
    MatchFixture::SetUp();
    Screen::SetSize(720, 1280);
  }
};

// The base rests on the chosen side; a floating base jumps under the finger, a fixed one stays, and
// either way the knob leans the way the finger drags.
TEST_P(JoystickSettingTest, BaseRestsOnItsSideAndFollowsOrStays) {
  const JoystickCase& c = GetParam();
  LocalData::settingsData.joystick = c.mode;
  LocalData::settingsData.joystickSide = c.side;
  StartMatch(modes::kClassic);
  SkipCountdown();
  ASSERT_NE(player(), nullptr);
  DrogController* knob = player()->touch.Get();
  ASSERT_NE(knob, nullptr);
  Transform* base = knob->transform->Parent();
  ASSERT_NE(base, nullptr);
  const float w = static_cast<float>(Screen::Width());
  const Vec2 home = knob->moveBackPos;
  const float third = w / 3.f;
  switch (c.side) {
    case JoystickSide::Left:
      EXPECT_LT(home.x, third);
      break;
    case JoystickSide::Right:
      EXPECT_GT(home.x, w - third);
      break;
    case JoystickSide::Centre:
      EXPECT_NEAR(home.x, w * 0.5f, 1.f);
      break;
  }
  EXPECT_NEAR(base->Position().x, home.x, 0.5f);

  // A finger far from the base, dragged up and to the right, held.
  const Vec2 down{c.side == JoystickSide::Right ? w * 0.2f : w * 0.8f, home.y + 200.f};
  DragScreen(*engine, down, down + Vec2(60.f, 60.f), 6, /*release=*/false);
  StepFrames(1);
  const Vec2 at{base->Position().x, base->Position().y};
  if (c.mode == JoystickMode::Floating) {
    EXPECT_NEAR(glm::length(at - down), 0.f, 1.f) << "the floating base stays at its home";
  } else {
    EXPECT_NEAR(glm::length(at - home), 0.f, 1.f) << "the fixed base followed the finger";
  }
  EXPECT_EQ(knob->downType, ConfigEnum::Move);
  EXPECT_GT(knob->Horizontal(), 1.f);
  EXPECT_GT(knob->Vertical(), 1.f);
  PushPointer(PointerInput::Phase::Up, down + Vec2(60.f, 60.f));
  StepFrames(2);
  EXPECT_NEAR(glm::length(Vec2(base->Position().x, base->Position().y) - home), 0.f, 1.f);
  EXPECT_NEAR(knob->Horizontal(), 0.f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, JoystickSettingTest,
    ::testing::Values(JoystickCase{JoystickMode::Floating, JoystickSide::Centre, "FloatingCentre"},
                      JoystickCase{JoystickMode::Floating, JoystickSide::Left, "FloatingLeft"},
                      JoystickCase{JoystickMode::Fixed, JoystickSide::Left, "FixedLeft"},
                      JoystickCase{JoystickMode::Fixed, JoystickSide::Right, "FixedRight"},
                      JoystickCase{JoystickMode::Fixed, JoystickSide::Centre, "FixedCentre"}),
    [](const auto& info) { return std::string(info.param.name); });

class MotionAndVibrationTest : public MatchFixture, public ::testing::WithParamInterface<bool> {
 protected:
  AiController* LiveRival() {
    for (const Ref<GameObject>& g : gm()->AIList)
      if (g)
        if (auto* ai = g->GetComponent<AiController>(); ai && !ai->IsDead()) return ai;
    return nullptr;
  }
};

// Reduced motion: a kill's shake leaves the camera where it follows from, and a swallow does not
// pulse the whirlpool.
TEST_P(MotionAndVibrationTest, ReducedMotionHasNoShakeAndNoPulse) {
  const bool reduced = GetParam();
  LocalData::settingsData.reducedMotion = reduced;
  StartMatch(modes::kClassic);
  SkipCountdown();
  StepSeconds(1.f);
  CameraController* cam = gm()->cam.Get();
  ASSERT_TRUE(cam && player());
  const Vec3 before = cam->transform->Position() - player()->transform->Position();
  cam->Shake(0.25f, 0.45f);
  StepFrames(3);
  const Vec3 after = cam->transform->Position() - player()->transform->Position();
  if (reduced) {
    EXPECT_NEAR(glm::length(after - before), 0.f, 1e-4f);
  } else {
    EXPECT_GT(glm::length(after - before), 0.01f);
  }

  Transform* image = player()->playerImage.Get();
  ASSERT_NE(image, nullptr);
  player()->OnDevoured(*gm()->gameObject, 1);
  StepFrames(3);
  if (reduced) {
    EXPECT_FLOAT_EQ(image->LocalScale().x, 1.f);
  } else {
    EXPECT_GT(image->LocalScale().x, 1.01f);
  }
}

// The switch decides whether kills, deaths, size steps and rewards ask the device for a buzz.
TEST_P(MotionAndVibrationTest, VibrationAsksOnlyWhileSwitchedOn) {
  const bool on = GetParam();
  LocalData::settingsData.vibration = on;
  LocalData::ApplySettings();
  StartMatch(modes::kClassic);
  SkipCountdown();
  AiController* rival = LiveRival();
  ASSERT_TRUE(rival && player());
  const int start = Asked();
  player()->scale = rival->scale + 1.f;
  ASSERT_TRUE(KillController::Settle(*player(), *rival));  // a kill
  EXPECT_EQ(Asked() - start, on ? 1 : 0);
  AiController* other = LiveRival();
  ASSERT_NE(other, nullptr);
  const int beforeDeath = Asked();
  other->scale = player()->scale + 1.f;
  ASSERT_TRUE(KillController::Settle(*other, *player()));  // a death
  EXPECT_EQ(Asked() - beforeDeath, on ? 1 : 0);
  const int beforeGold = Asked();
  LocalData::HandleGold(50);   // a reward
  LocalData::HandleGold(-20);  // a purchase is none
  EXPECT_EQ(Asked() - beforeGold, on ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, MotionAndVibrationTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

}  // namespace
