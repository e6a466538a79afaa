#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/MoveManager.h"
#include "match/Swallowables.h"
#include "platform/core/Random.h"
#include "profile/LocalData.h"
#include "support/MatchFixture.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step

// A rival on its own in a running match, with prey placed by hand. The prey carries no collider, so
// the rival's devour scan never takes it: only the hunt is under test.
class AiControllerTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    director = MakeIdleDirector("Single", true);
    ai = GameObject::Create("Rival")->AddComponent<AiController>();
    ai->scale = 2.f;
    ai->defaultSpeed = ai->speed = 10.f;
    ai->interval = 0.5f;
  }

  GameObject* Prey(const std::string& name, Vec3 at, int level, bool withRecord = true) {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(at);
    go->SetTag("Obstacle");
    if (withRecord) {
      auto* mm = go->AddComponent<MoveManager>();
      mm->Level = level;
      mm->isMove = IsMove::no;
    }
    return go;
  }
  // Chasing `prey` at `speedTemp` from the origin, facing it along +z.
  void Chase(GameObject* prey, float speedTemp) {
    ai->transform->SetPosition(Vec3(0.f));
    ai->objToGet = prey;
    ai->speedTemp = speedTemp;
  }
  Vec3 Pos() const { return ai->transform->Position(); }
  // How far the rival went in one physics step.
  float StepDistance() {
    Vec3 from = Pos();
    StepFrames(1, kStep);
    return glm::length(Pos() - from);
  }

  GameManager* director = nullptr;
  AiController* ai = nullptr;
};

struct Thing {
  const char* name;
  Vec3 at;
  int level;
  bool withRecord = true;
  bool active = true;
  const char* tag = "Obstacle";
};

struct SearchCase {
  const char* name;
  float scale;
  std::vector<Thing> things;
  const char* expected;  // "" for none
};

class PreySearchTest : public AiControllerTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(PreySearchTest, PicksTheNearestObjectItIsStrictlyBiggerThan) {
  ai->scale = GetParam().scale;
  for (const Thing& t : GetParam().things) {
    GameObject* go = Prey(t.name, t.at, t.level, t.withRecord);
    go->SetTag(t.tag);
    go->SetActive(t.active);
  }
  GameObject* found = ai->FindClosestEnemy();
  EXPECT_EQ(found ? found->name : std::string(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreySearchTest,
    ::testing::Values(
        SearchCase{"NearestOfThoseSmallEnough",
                   2.f,
                   {{"Far", {0, 0, 9}, 0}, {"Near", {4, 0, 0}, 1}, {"TooBig", {1, 0, 1}, 2}},
                   "Near"},
        SearchCase{
            "EqualLevelIsNotEnough", 3.f, {{"Equal", {1, 0, 0}, 3}, {"Smaller", {30, 0, 0}, 2}}, "Smaller"},
        SearchCase{"NoDistanceLimit", 2.f, {{"Distant", {500, 0, -500}, 1}}, "Distant"},
        SearchCase{"NeedsARecord", 5.f, {{"Bare", {1, 0, 0}, 0, false}, {"Listed", {2, 0, 0}, 0}}, "Listed"},
        SearchCase{"OnlyActiveObstacles",
                   5.f,
                   {{"Hidden", {1, 0, 0}, 0, true, false},
                    {"Chest", {2, 0, 0}, 0, true, true, "Case"},
                    {"Fish", {3, 0, 0}, 0}},
                   "Fish"},
        SearchCase{"NothingSmallEnough", 2.f, {{"Big", {1, 0, 0}, 2}}, ""},
        SearchCase{
            "TiesGoToTheEarlierMade", 2.f, {{"First", {0, 0, -3}, 1}, {"Second", {3, 0, 0}, 1}}, "First"}),
    [](const auto& info) { return std::string(info.param.name); });

// A crowd over the whole sea and beyond, with ties, cell edges, levels, tags, hidden and doomed
// objects, searched from everywhere by rivals of every size: the search near the rival must choose
// exactly what the walk over every swallowable chooses, as the crowd moves and thins.
TEST_F(AiControllerTest, TheSearchNearTheRivalChoosesWhatTheWalkChooses) {
  Swallowables::Current().SetTrackFrom(300);  // the crowd here is tracked once half made
  RandomGenerator rng(2323);
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 600; ++i) {
    Vec3 at{rng.Range(-150.f, 150.f), rng.Range(-1.f, 1.f), rng.Range(-150.f, 150.f)};
    if (i % 7 == 0)
      at = {8.f * static_cast<float>(rng.RangeExclusive(-16, 17)), 0.f, 8.f * (i % 5)};  // cell edges
    if (i % 11 == 0 && !crowd.empty()) at = crowd.back()->transform.Position();          // a tie
    GameObject* go = Prey("P" + std::to_string(i), at, rng.RangeExclusive(0, 6));
    if (i % 13 == 0) go->SetTag("Case");
    if (i % 17 == 0) go->SetActive(false);
    if (i % 19 == 0) Destroy(go);
    crowd.push_back(go);
  }
  ASSERT_TRUE(Swallowables::Current().Tracking());
  int found = 0;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (int q = 0; q < 150; ++q) {
      ai->transform->SetPosition({rng.Range(-170.f, 170.f), 0.f, rng.Range(-170.f, 170.f)});
      ai->scale = rng.Range(0.5f, 6.5f);
      ai->closest.Reset();
      GameObject* walk = ai->FindClosestEnemyByWalk();
      ai->closest.Reset();
      GameObject* near = ai->FindClosestEnemy();
      EXPECT_EQ(near, walk) << "rival at " << Pos().x << ", " << Pos().z << " scale " << ai->scale;
      if (near) ++found;
    }
    // A quarter of the crowd drifts, some far; some go.
    for (size_t k = static_cast<size_t>(round); k < crowd.size(); k += 4) {
      if (!crowd[k]) continue;
      Transform& t = crowd[k]->transform;
      t.SetPosition(t.Position() +
                    Vec3(rng.Range(-3.f, 3.f), 0.f, rng.Range(-3.f, 3.f)) * (k % 3 ? 1.f : 20.f));
    }
    for (size_t k = static_cast<size_t>(round) * 3; k < crowd.size(); k += 29) crowd[k]->SetActive(false);
  }
  EXPECT_GT(found, 400) << "most searches must find something";
}

TEST_F(AiControllerTest, TheLastFindComesBackWhenNothingElseQualifies) {
  GameObject* fish = Prey("Fish", {3, 0, 0}, 1);
  Prey("Whale", {1, 0, 0}, 5);
  ASSERT_EQ(ai->FindClosestEnemy(), fish);
  fish->SetActive(false);  // swallowed by someone
  EXPECT_EQ(ai->FindClosestEnemy(), fish);
  EXPECT_EQ(ai->closest.Get(), fish);
}

struct SlowCase {
  const char* name;
  float speed;
  float gapAfterMove;
  float speedTemp;
};

class SlowDownTest : public AiControllerTest, public ::testing::WithParamInterface<SlowCase> {};

// The rate is dist × speed / 6 + 0.5 once the rival is closer than 6 after its move.
TEST_P(SlowDownTest, ClosingInSlowsTheRival) {
  const SlowCase& c = GetParam();
  ai->speed = c.speed;
  const float move = 10.f * kStep;  // the step itself still runs at the rate it had
  Chase(Prey("Fish", {0.f, 0.f, c.gapAfterMove + move}, 1), 10.f);
  EXPECT_NEAR(StepDistance(), move, 1e-5f);
  EXPECT_NEAR(ai->speedTemp, c.speedTemp, 1e-4f);
  EXPECT_EQ(ai->objToGet.Get()->name, "Fish");
}

INSTANTIATE_TEST_SUITE_P(Gaps, SlowDownTest,
                         ::testing::Values(SlowCase{"Three", 10.f, 3.f, 5.5f},
                                           SlowCase{"Zero", 10.f, 0.f, 0.5f},
                                           SlowCase{"ThreeWhilePowered", 15.f, 3.f, 8.f},
                                           SlowCase{"StillFar", 10.f, 6.5f, 10.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Losing the prey: one still step, a search step (which wanders), then standing still until the pause
// of `interval` seconds is over, then the chase of the new prey.
TEST_F(AiControllerTest, ALostPreyCostsAReactionPause) {
  GameObject* first = Prey("First", {0, 0, 40}, 1);
  GameObject* next = Prey("Next", {30, 0, 30}, 1);
  Chase(first, 10.f);
  EXPECT_GT(StepDistance(), 0.f);
  first->SetActive(false);
  EXPECT_EQ(StepDistance(), 0.f) << "the step that notices the loss";
  EXPECT_FALSE(ai->objToGet);
  EXPECT_TRUE(ai->standByDO);
  EXPECT_NEAR(StepDistance(), 0.2f, 1e-5f) << "the search step wanders";
  EXPECT_EQ(ai->objToGet.Get(), next);
  Vec3 paused = Pos();
  StepFrames(15, kStep);  // 0.36 s into the pause
  EXPECT_EQ(Pos(), paused);
  EXPECT_TRUE(ai->standByDO);
  StepFrames(15, kStep);  // 0.66 s: the pause is over
  EXPECT_FALSE(ai->standByDO);
  EXPECT_LT(glm::distance(Pos(), next->transform.Position()),
            glm::distance(paused, next->transform.Position()));
}

TEST_F(AiControllerTest, APreyThatIsNoLongerAnObstacleIsDroppedWithoutAPause) {
  GameObject* fish = Prey("Fish", {0, 0, 40}, 1);
  Chase(fish, 10.f);
  fish->SetTag("Untagged");
  EXPECT_GT(StepDistance(), 0.f) << "this step still chases";
  EXPECT_FALSE(ai->objToGet);
  EXPECT_FALSE(ai->standByDO);
}

// With nothing ever found, every step turns a little towards a fresh random point and moves at speed.
TEST_F(AiControllerTest, WithNothingToHuntItWanders) {
  int turningSteps = 0;
  for (int i = 0; i < 30; ++i) {
    Vec3 before = ai->transform->Forward();
    EXPECT_NEAR(StepDistance(), 0.2f, 1e-5f);
    float turn = std::acos(std::fmin(1.f, glm::dot(before, ai->transform->Forward()))) * 57.2957795f;
    EXPECT_LE(turn, 180.f * 3.f * kStep + 0.01f) << "at most a slerp of 0.06 of a half turn";
    turningSteps += turn > 0.01f;
  }
  EXPECT_GT(turningSteps, 20);
  EXPECT_FALSE(ai->objToGet);
  EXPECT_FALSE(ai->closest);
}

// Every remaining candidate is too big: the search keeps handing back the swallowed prey, so the rival
// alternates a wandering step with a still one.
TEST_F(AiControllerTest, WithOnlyAGonePreyToFindItAlternatesWanderAndPause) {
  GameObject* fish = Prey("Fish", {0, 0, 40}, 1);
  Prey("Whale", {5, 0, 5}, 4);
  ASSERT_EQ(ai->FindClosestEnemy(), fish);
  Chase(fish, 10.f);
  fish->SetActive(false);
  std::vector<bool> moved;
  for (int i = 0; i < 6; ++i) moved.push_back(StepDistance() > 0.f);
  EXPECT_EQ(moved, (std::vector<bool>{false, true, false, true, false, true}));
}

// The power-up raises speed at once, but the rate of a running chase is only taken from speed when the
// next prey is picked.
TEST_F(AiControllerTest, TheSpeedPowerUpCountsFromTheNextPrey) {
  GameObject* first = Prey("First", {0, 0, 60}, 1);
  GameObject* next = Prey("Next", {0, 0, -60}, 1);
  Chase(first, 10.f);
  ai->isSpeedBuff = true;
  ai->speedBuffTime = 30.f;
  StepFrames(1, kStep);
  EXPECT_FLOAT_EQ(ai->speed, 15.f);
  EXPECT_NEAR(StepDistance(), 0.2f, 1e-5f) << "still the old rate";
  first->SetActive(false);
  StepFrames(1, kStep);  // notices the loss
  EXPECT_NEAR(StepDistance(), 0.3f, 1e-5f) << "the search step takes the new speed";
  ASSERT_EQ(ai->objToGet.Get(), next);
  StepFrames(30, kStep);  // past the pause
  ASSERT_FALSE(ai->standByDO);
  EXPECT_NEAR(StepDistance(), 0.3f, 1e-5f);
}

}  // namespace
