#include <gtest/gtest.h>

#include <cmath>

#include "match/CameraController.h"
#include "match/GameManager.h"
#include "match/PlayerController.h"
#include "profile/LocalData.h"
#include "support/MatchFixture.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

constexpr float kDeg = 3.14159265f / 180.f;
constexpr float kSettled = 0.0101f;  // a glide ends within 0.01 of its target offset

// Moves its object every frame step, as the whirlpools do.
class Drifter : public Behaviour {
 public:
  Vec3 velocity{3.f, 0.f, -2.f};
  void Update() override { transform->SetPosition(transform->Position() + velocity * Time::DeltaTime()); }
};

// A camera following a bare player whirlpool; the test sets the whirlpool's size by hand.
class CameraControllerTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    director = MakeIdleDirector("Classic", false);
    GameObject* whirl = GameObject::Create("Player");
    whirl->SetActive(false);  // its own creation step would ask for a glide
    pc = whirl->AddComponent<PlayerController>();
    director->pc = pc;
    cam = GameObject::Create("Main Camera")->AddComponent<CameraController>();
    cam->player = &whirl->transform;
  }

  void Settle() { StepSeconds(3.f); }
  // The camera looks along +z pitched down by `degrees`. A glide ends once the rotation equals its
  // target within the engine's tolerance for equal rotations (about 0.16°).
  void ExpectPitch(float degrees) const {
    Vec3 f = cam->transform->Forward();
    EXPECT_NEAR(f.x, 0.f, 1e-4f);
    EXPECT_NEAR(std::atan2(-f.y, f.z) / kDeg, degrees, 0.17f);
  }

  GameManager* director = nullptr;
  PlayerController* pc = nullptr;
  CameraController* cam = nullptr;
};

TEST_F(CameraControllerTest, RegistersItselfAndStartsAtTheBaseOffset) {
  EXPECT_EQ(director->cam.Get(), cam);
  EXPECT_EQ(cam->_offset, Vec3(0.f, 15.5f, -24.f));
  EXPECT_FALSE(cam->_isZoomOut);
}

struct TargetCase {
  float scale;
  float y, z, pitch;
};

class CameraTargetTest : public CameraControllerTest, public ::testing::WithParamInterface<TargetCase> {};

// Higher and farther back for a bigger whirlpool, lower and closer for a smaller one; the offset's x
// is carried over.
TEST_P(CameraTargetTest, GlidesToTheOffsetAndPitchOfTheSize) {
  const TargetCase& c = GetParam();
  cam->_offset.x = 1.5f;
  pc->scale = c.scale;
  cam->ZoomOut();
  EXPECT_TRUE(cam->_isZoomOut);
  Settle();
  EXPECT_FALSE(cam->_isZoomOut);
  EXPECT_EQ(cam->_time, 0.f);
  EXPECT_NEAR(cam->_offset.x, 1.5f, 1e-5f);
  EXPECT_NEAR(cam->_offset.y, c.y, kSettled);
  EXPECT_NEAR(cam->_offset.z, c.z, kSettled);
  ExpectPitch(c.pitch);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CameraTargetTest,
    ::testing::Values(TargetCase{1.f, 12.5f, -21.8f, 28.8f}, TargetCase{2.f, 15.5f, -24.f, 30.f},
                      TargetCase{3.f, 18.5f, -26.2f, 31.2f}, TargetCase{4.f, 21.5f, -28.4f, 32.4f},
                      TargetCase{6.f, 27.5f, -32.8f, 34.8f}, TargetCase{10.f, 39.5f, -41.6f, 39.6f}),
    [](const auto& info) { return "Scale" + std::to_string(static_cast<int>(info.param.scale)); });

TEST_F(CameraControllerTest, ASecondRequestDuringAGlideIsDropped) {
  pc->scale = 4.f;
  cam->ZoomOut();
  StepFrames(3);
  ASSERT_TRUE(cam->_isZoomOut);
  pc->scale = 10.f;
  cam->ZoomOut();
  Settle();
  EXPECT_NEAR(cam->_offset.y, 21.5f, kSettled) << "settled on the first target";
  EXPECT_NEAR(cam->_offset.z, -28.4f, kSettled);
  ExpectPitch(32.4f);
  StepSeconds(1.f);
  EXPECT_NEAR(cam->_offset.y, 21.5f, kSettled) << "and stays there";
  cam->ZoomOut();  // the next refresh goes for the size of that moment
  Settle();
  EXPECT_NEAR(cam->_offset.y, 39.5f, kSettled);
  ExpectPitch(39.6f);
}

// The follow step runs after every frame step, so it uses the whirlpool's place of the same frame.
TEST_F(CameraControllerTest, FollowsAfterTheWhirlpoolHasMovedInTheSameFrame) {
  GameObject* whirl = pc->gameObject;
  whirl->AddComponent<Drifter>();  // created after the camera: its frame step runs later
  whirl->SetActive(true);
  pc->touch = nullptr;
  for (int i = 0; i < 10; ++i) {
    StepFrames(1);
    EXPECT_NEAR(glm::distance(cam->transform->Position(), whirl->transform.Position() + cam->_offset), 0.f,
                1e-4f);
  }
  EXPECT_NE(whirl->transform.Position(), Vec3(0.f));
}

// In a match the player's growth asks the camera to glide.
class CameraMatchTest : public MatchFixture {};

TEST_F(CameraMatchTest, ThePlayersGrowthPullsTheCameraBack) {
  StartMatch("Single");
  SkipCountdown();
  auto* cam = gm()->cam.Get();
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(cam->_offset.y, 15.5f, kSettled);
  player()->AddScore(player()->Levels[0]);
  StepSeconds(3.f);
  EXPECT_NEAR(cam->_offset.y, 18.5f, kSettled);
  EXPECT_NEAR(cam->_offset.z, -26.2f, kSettled);
  EXPECT_NEAR(glm::distance(cam->transform->Position(), player()->transform->Position() + cam->_offset), 0.f,
              1e-4f);
}

}  // namespace
