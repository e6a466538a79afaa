#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "match/DrogController.h"
#include "match/GameManager.h"
#include "match/ObjectPool.h"
#include "match/PlayerController.h"
#include "match_ui/MenuManager.h"
#include "platform/device/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "support/MatchFixture.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step

// The player's whirlpool on its own, with a knob whose offsets the test sets by hand (its object is
// inactive, so no frame step of its own overwrites them).
class SteeringTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    director = MakeIdleDirector("Single", true);
    GameObject* knobObj = GameObject::Create("Core");
    knobObj->SetActive(false);
    knob = knobObj->AddComponent<DrogController>();
    pc = GameObject::Create("Player")->AddComponent<PlayerController>();
    pc->touch = knob;
    StepFrames(1, kStep);  // starts everything, knob still in Default
    start = pc->transform->Position();
  }

  void Pull(float h, float v, ConfigEnum state = ConfigEnum::Move) {
    knob->downType = state;
    knob->horizontal = h;
    knob->vertical = v;
  }
  Vec3 Travel(int steps) {
    Vec3 from = pc->transform->Position();
    StepFrames(steps, kStep);
    return pc->transform->Position() - from;
  }

  GameManager* director = nullptr;
  DrogController* knob = nullptr;
  PlayerController* pc = nullptr;
  Vec3 start{0.f};
};

struct SteerCase {
  const char* name;
  float h, v;
  Vec3 heading;
};

class SteerTest : public SteeringTest, public ::testing::WithParamInterface<SteerCase> {};

// Only the direction of the pull counts: once turned, every pull travels 10 units a second.
TEST_P(SteerTest, TurnsTowardsThePullAndTravelsTenUnitsASecond) {
  Pull(GetParam().h, GetParam().v);
  StepFrames(150, kStep);  // long enough to finish the turn
  Vec3 d = Travel(50);     // one second
  EXPECT_NEAR(glm::length(d), 10.f, 1e-3f);
  EXPECT_NEAR(glm::dot(Normalized(d), GetParam().heading), 1.f, 1e-4f);
  EXPECT_NEAR(glm::dot(pc->transform->Forward(), GetParam().heading), 1.f, 1e-4f);
  EXPECT_FLOAT_EQ(pc->transform->Position().y, start.y);
}

INSTANTIATE_TEST_SUITE_P(Pulls, SteerTest,
                         ::testing::Values(SteerCase{"Right", 150.f, 0.f, {1.f, 0.f, 0.f}},
                                           SteerCase{"RightBarelyPulled", 2.f, 0.f, {1.f, 0.f, 0.f}},
                                           SteerCase{"Back", 0.f, -90.f, {0.f, 0.f, -1.f}},
                                           SteerCase{
                                               "Diagonal", -60.f, 60.f, {-0.70710678f, 0.f, 0.70710678f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The turn is a normalized linear blend of 10 × 0.02 = 0.2 per step: a quarter turn (90°) first goes
// 2·atan(0.2·sin45° / (0.8 + 0.2·cos45°)) ≈ 17.1° (a spherical blend would go 18°), then the whirlpool
// moves 0.2 along its new heading.
TEST_F(SteeringTest, EachStepBlendsAFifthOfTheWayAndMovesAlongTheNewHeading) {
  Pull(100.f, 0.f);
  Vec3 d = Travel(1);
  const float s = std::sin(0.78539816f), c = std::cos(0.78539816f);
  const float expected = 2.f * std::atan2(0.2f * s, 0.8f + 0.2f * c) * 57.2957795f;
  Vec3 f = pc->transform->Forward();
  EXPECT_NEAR(std::atan2(f.x, f.z) * 57.2957795f, expected, 0.05f);
  EXPECT_NEAR(glm::length(d), 0.2f, 1e-4f);
  EXPECT_NEAR(glm::dot(Normalized(d), f), 1.f, 1e-5f);
}

struct StillCase {
  const char* name;
  ConfigEnum state;
  float h, v;
  bool start, gameOver;
};

class StillTest : public SteeringTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StillTest, TheWhirlpoolNeitherTurnsNorMoves) {
  const StillCase& c = GetParam();
  director->start = c.start;
  director->gameOver = c.gameOver;
  Quat before = pc->transform->Rotation();
  Pull(c.h, c.v, c.state);
  EXPECT_EQ(Travel(25), Vec3(0.f));
  EXPECT_EQ(QuatAngle(pc->transform->Rotation(), before), 0.f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StillTest,
    ::testing::Values(StillCase{"ZeroPull", ConfigEnum::Move, 0.f, 0.f, true, false},
                      StillCase{"FingerDown", ConfigEnum::Down, 80.f, 0.f, true, false},
                      StillCase{"FingerUp", ConfigEnum::Up, 80.f, 0.f, true, false},
                      StillCase{"NeverTouched", ConfigEnum::Default, 80.f, 0.f, true, false},
                      StillCase{"BeforeTheStart", ConfigEnum::Move, 80.f, 0.f, false, false},
                      StillCase{"AfterTheEnd", ConfigEnum::Move, 80.f, 0.f, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SteeringTest, TheSpeedPowerUpRaisesSpeedButNotTheTravelRate) {
  GameObject* tips = GameObject::Create("SpeedTips");
  tips->SetActive(false);
  director->speedTips = tips;
  pc->defaultSpeed = pc->speed = 10.f;
  pc->isSpeedBuff = true;
  pc->speedBuffTime = 5.f;
  Pull(0.f, 50.f);  // straight ahead: no turn to wait for
  Vec3 d = Travel(50);
  EXPECT_FLOAT_EQ(pc->speed, 15.f);
  EXPECT_TRUE(tips->ActiveSelf());
  EXPECT_NEAR(glm::length(d), 10.f, 1e-3f);
}

TEST_F(SteeringTest, ADeadWhirlpoolStillMovesWithTheFinger) {
  pc->gameObject->SetTag("Die");
  Pull(0.f, 50.f);
  EXPECT_NEAR(glm::length(Travel(25)), 5.f, 1e-3f);
}

// The whole Single match, steered through the on-screen joystick.
class PlayerMatchTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    Screen::SetSize(720, 1280);
    StartMatch("Single");
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(ObjectPool::Instance().poolsDict.count("ScoreTips"), 0u)
        << "cleared when the match was created";
    SkipCountdown();
    ASSERT_TRUE(gm()->start);
    // A corner of the sea, away from the scattered objects, so nothing is swallowed unasked.
    Transform* t = player()->transform;
    t->SetPosition({-105.f, t->Position().y, 105.f});
  }
  Vec3 Pos() const { return player()->transform->Position(); }
  // Every pop-up the pool holds, active or not.
  std::vector<GameObject*> PopUps() const {
    std::vector<GameObject*> out;
    auto it = ObjectPool::Instance().poolsDict.find("ScoreTips");
    if (it == ObjectPool::Instance().poolsDict.end()) return out;
    for (auto& r : it->second)
      if (r) out.push_back(r.Get());
    return out;
  }
  static std::string TextOf(GameObject* go) {
    Text* t = go->GetComponentInChildren<Text>(true);
    return t ? t->GetText() : "<none>";
  }

  const Vec2 kPress{360.f, 640.f};
};

TEST_F(PlayerMatchTest, DraggingSteersHoldingKeepsGoingAndLiftingStopsAtOnce) {
  Vec3 p0 = Pos();
  DragScreen(*engine, kPress, kPress + Vec2(200.f, 0.f), 4, /*release=*/false);
  StepSeconds(1.f);
  Vec3 p1 = Pos();
  EXPECT_GT(p1.x - p0.x, 3.f) << "the finger pulls to the right";
  EXPECT_EQ(player()->touch->downType, ConfigEnum::Move);
  StepSeconds(0.5f);  // the finger rests: still moving
  Vec3 p2 = Pos();
  EXPECT_NEAR(glm::length(p2 - p1), 5.f, 0.25f);
  PushPointer(PointerInput::Phase::Up, kPress + Vec2(200.f, 0.f));
  StepFrames(1);
  EXPECT_EQ(Pos(), p2) << "stops in the frame the finger lifts";
  StepSeconds(0.5f);
  EXPECT_EQ(Pos(), p2);
}

TEST_F(PlayerMatchTest, ATouchWithoutDragDoesNotMove) {
  Vec3 p0 = Pos();
  PushPointer(PointerInput::Phase::Down, kPress);
  StepSeconds(0.5f);
  EXPECT_EQ(player()->touch->downType, ConfigEnum::Down);
  PushPointer(PointerInput::Phase::Up, kPress);
  StepSeconds(0.5f);
  EXPECT_EQ(player()->touch->downType, ConfigEnum::Up);
  EXPECT_EQ(Pos(), p0);
}

// A gain rises 3 units a step for 20 steps from the template's own place, then goes back to the
// pool, which hands the same object out again for a later gain. Gains while it rises join it, so
// two pop-ups never print over each other at one spot.
TEST_F(PlayerMatchTest, EachGainRisesAPopUpThatGoesBackToThePool) {
  const Vec2 home = Vec2(TemplateLocalPosition(Assets::GetTemplate("ScoreTips")));
  player()->AddScore(2);
  player()->AddScore(5);
  auto pops = PopUps();
  ASSERT_EQ(pops.size(), 1u) << "two gains at once share one pop-up";
  EXPECT_EQ(TextOf(pops[0]), "+ 7");
  EXPECT_TRUE(pops[0]->ActiveSelf());
  EXPECT_EQ(pops[0]->transform.Parent(), player()->playerCanvas);
  EXPECT_EQ(pops[0]->transform.AnchoredPosition(), home);
  StepFrames(5);
  float risen = pops[0]->transform.AnchoredPosition().y - home.y;
  EXPECT_GT(risen, 0.f);
  EXPECT_LT(risen, 60.f);
  EXPECT_FLOAT_EQ(std::fmod(risen, 3.f), 0.f);
  player()->AddScore(1);
  EXPECT_EQ(TextOf(pops[0]), "+ 8") << "a gain while it rises adds to it";
  EXPECT_EQ(PopUps().size(), 1u);
  StepSeconds(1.f);
  EXPECT_FALSE(pops[0]->ActiveSelf());
  EXPECT_NEAR(pops[0]->transform.AnchoredPosition().y, home.y + 60.f, 1e-3f);
  player()->AddScore(1);
  auto again = PopUps();
  ASSERT_EQ(again.size(), 1u) << "no new object while one waits in the pool";
  EXPECT_TRUE(again[0]->ActiveSelf());
  EXPECT_EQ(TextOf(again[0]), "+ 1");
  EXPECT_EQ(again[0]->transform.AnchoredPosition(), home);
}

// Two size steps a second apart: the first notice's end hides it, two seconds after the first step.
TEST_F(PlayerMatchTest, TheGrowthNoticeIsGoneTwoSecondsAfterTheFirstStep) {
  GameObject* notice = player()->BulkUpText.Get();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->ActiveSelf());
  player()->AddScore(1);
  EXPECT_FALSE(notice->ActiveSelf()) << "a gain without growth shows nothing";
  player()->AddScore(player()->Levels[0] - player()->score);
  EXPECT_TRUE(notice->ActiveSelf());
  StepSeconds(1.f);
  player()->AddScore(player()->Levels[1] - player()->score);
  EXPECT_EQ(player()->scale, 4.f);
  StepSeconds(0.95f);
  EXPECT_TRUE(notice->ActiveSelf());
  StepSeconds(0.1f);
  EXPECT_FALSE(notice->ActiveSelf());
  StepSeconds(1.f);
  EXPECT_FALSE(notice->ActiveSelf());
}

TEST_F(PlayerMatchTest, SingleKeepsScoreAndLevelTextsUpToDate) {
  EXPECT_EQ(menu()->levelText->GetText(), "1") << "written at creation for size 2";
  player()->AddScore(3);
  EXPECT_EQ(menu()->scoreText->GetText(), "3");
  EXPECT_EQ(menu()->levelText->GetText(), "1");
  player()->AddScore(player()->Levels[1]);  // past two thresholds in one gain
  EXPECT_EQ(menu()->scoreText->GetText(), std::to_string(3 + player()->Levels[1]));
  EXPECT_EQ(menu()->levelText->GetText(), "3");
  EXPECT_EQ(player()->buffCollider->Size(), Vec3(2.f, 0.f, 2.f))
      << "the pick-up collider grows with the size";
}

class PlayerClassicTest : public MatchFixture {};

TEST_F(PlayerClassicTest, ClassicLeavesTheScoreAndLevelTextsAlone) {
  StartMatch("Classic");
  // Hand the player the Single screen's texts; the Classic mode must not write them.
  GameObject* canvas = engine->FindObject("Canvas");
  ASSERT_NE(canvas, nullptr);
  GameObject* scoreObj = canvas->Find("SingleMode/GamePlay/Score/ScoreText");
  GameObject* levelObj = canvas->Find("SingleMode/GamePlay/Score/LevelText");
  Text* scoreText = scoreObj ? scoreObj->GetComponent<Text>() : nullptr;
  Text* levelText = levelObj ? levelObj->GetComponent<Text>() : nullptr;
  ASSERT_NE(scoreText, nullptr);
  ASSERT_NE(levelText, nullptr);
  scoreText->SetText("untouched");
  levelText->SetText("untouched");
  menu()->scoreText = scoreText;
  menu()->levelText = levelText;
  player()->AddScore(player()->Levels[0]);
  EXPECT_EQ(player()->scale, 3.f);
  EXPECT_EQ(scoreText->GetText(), "untouched");
  EXPECT_EQ(levelText->GetText(), "untouched");
}

}  // namespace
