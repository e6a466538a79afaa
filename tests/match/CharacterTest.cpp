/*
 * Checks the growth, swallowing, death, speed buff and crown rules of Character, driven frame by
 * frame through a thin subclass. The fixture supplies an idle director; each test then builds
 * whirlpools and loose objects by hand and steps the scene. Every whirlpool made also appends a
 * row to the director's GameRanking, so creation order decides which row is whose. Scores flow
 * from AddScore into that row, and the crown test reads the leader back from it.
 */
#include <gtest/gtest.h>

#include "match/AiController.h"
#include "match/Character.h"
#include "match/GameManager.h"
#include "match/MoveManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "profile/LocalData.h"
#include "support/MatchFixture.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

// A whirlpool that counts its body refreshes.
class CountingWhirlpool : public Character {
 public:
  int refreshes = 0;
  void RefreshScale() override {
    ++refreshes;
    Character::RefreshScale();
  }
  // Nothing happens in a frame unless GameManager::Running() holds, so the swallowing, buff and
  // revival tests depend on the director made in SetUp counting as running.
  void Update() override {
    if (GameManager::Running()) CharacterUpdate();
  }
};

class CharacterTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    director = MakeIdleDirector("Classic", true);
  }

  // Builds the parts the tests reach for: a PlayerBox child holding a Crown that starts hidden.
  // Levels {8, 25, 55} are the scores that lift a size 2 whirlpool to sizes 3, 4 and 5. The name
  // must be unique within a test, since it also names the ranking row.
  CountingWhirlpool* MakeWhirlpool(const std::string& name, Vec3 at, float scale) {
    GameObject* root = GameObject::Create(name);
    root->transform.SetPosition(at);
    GameObject* box = GameObject::Create("PlayerBox", &root->transform);
    GameObject::Create("Crown", &box->transform)->SetActive(false);
    engine->BeginBuild();
    auto* c = root->AddComponent<CountingWhirlpool>();
    c->userName = name;
    c->scale = scale;
    c->radius = scale;
    c->Levels = {8, 25, 55};
    c->playerBox = &box->transform;
    engine->EndBuild();
    director->GameRanking.emplace_back(name, 0);
    return c;
  }

  // The object starts on layer 9; being swallowed moves it to layer 10. A whirlpool needs a scale
  // above `level` to take it, and `score` is what it then earns.
  GameObject* MakeObject(const std::string& name, Vec3 at, int level, int score,
                         const std::string& tag = "Obstacle") {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(at);
    go->SetLayer(9);
    go->SetTag(tag);
    go->AddComponent<Rigidbody>();
    go->AddComponent<BoxCollider>(Vec3(0.5f));
    auto* mm = go->AddComponent<MoveManager>();
    mm->Level = level;
    mm->score = score;
    mm->isMove = IsMove::no;
    return go;
  }

  GameManager* director = nullptr;
};

// What one gain does to a size 2 whirlpool: the size it ends at and how many RefreshScale calls
// that takes, one per size climbed.
struct GrowthCase {
  int gain;
  float scale;
  int refreshes;
};

class GrowthTest : public CharacterTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(GrowthTest, ScoreClimbsEveryThresholdPassed) {
  auto* c = MakeWhirlpool("Me", {0, 0, 0}, 2.f);
  // Cleared after the build so that only refreshes caused by AddScore are counted.
  c->refreshes = 0;
  c->AddScore(GetParam().gain);
  EXPECT_EQ(c->scale, GetParam().scale);
  EXPECT_EQ(c->radius, GetParam().scale);
  EXPECT_EQ(c->refreshes, GetParam().refreshes);
  EXPECT_EQ(c->sizeUp, GetParam().refreshes > 0);
  EXPECT_EQ(director->GameRanking[0].score, GetParam().gain) << "the score is mirrored into the ranking";
}

// A threshold counts once reached: 7 stays below 8, while 8 itself gives size 3. A gain of 30
// passes 8 and 25 in one call, so size 4 with two refreshes. 1000 passes all three and stops at
// size 5, the end of the table.
INSTANTIATE_TEST_SUITE_P(Gains, GrowthTest,
                         ::testing::Values(GrowthCase{7, 2.f, 0}, GrowthCase{8, 3.f, 1},
                                           GrowthCase{30, 4.f, 2}, GrowthCase{1000, 5.f, 3}));

TEST_F(CharacterTest, SizeNeverShrinksAndEmptyTableNeverGrows) {
  auto* c = MakeWhirlpool("Me", {0, 0, 0}, 4.f);
  c->AddScore(9);  // passes the first threshold, but size 4 is already above it
  EXPECT_EQ(c->scale, 4.f);
  EXPECT_FALSE(c->sizeUp);
  auto* flat = MakeWhirlpool("Flat", {0, 0, 0}, 2.f);
  flat->Levels.clear();
  flat->AddScore(10000);
  EXPECT_EQ(flat->scale, 2.f);
}

TEST_F(CharacterTest, BodyLayoutFollowsTheSize) {
  auto* c = MakeWhirlpool("Me", {0, 0, 0}, 2.f);
  GameObject* image = GameObject::Create("PlayerImage", c->playerBox.Get());
  c->playerImage = &image->transform;
  auto* body = c->gameObject->AddComponent<BoxCollider>();
  c->playerCollider = body;
  GameObject* ringObj = GameObject::Create("Ring", &c->gameObject->transform);
  // The ring centre (3, 0, 4) has length 5 and x/z = 0.75. The refresh stretches it to length 51.6
  // * 1.03 = 53.148, and the ratio shows that only the length changed.
  c->colliders.push_back(ringObj->AddComponent<BoxCollider>(Vec3(1.f), Vec3(3.f, 0.f, 4.f)));
  c->scale = 3.f;
  c->RefreshScale();
  EXPECT_EQ(c->playerBox->LocalScale(), Vec3(4.f));
  EXPECT_EQ(body->Center(), Vec3(0.f, -2.5f, 0.f));
  EXPECT_NEAR(c->playerImage->LocalPosition().y, 0.498f / 3.f, 1e-6);
  Vec3 ring = c->colliders[0]->Center();
  EXPECT_NEAR(glm::length(ring), 51.6f * 1.03f, 1e-3);
  EXPECT_NEAR(ring.x / ring.z, 0.75f, 1e-5) << "the direction of a ring centre stays";
}

struct SwallowCase {
  float scale;
  int level;
  bool swallowed;
};

class SwallowRuleTest : public CharacterTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(SwallowRuleTest, SizeMustExceedTheLevel) {
  auto* c = MakeWhirlpool("Me", {0, 0, 0}, GetParam().scale);
  GameObject* thing = MakeObject("Thing", {0.3f, 0, 0}, GetParam().level, 5);
  // Longer than the devour itself, which credits the score roughly 0.4 s after contact, so a
  // refusal is not mistaken for a swallow still in progress.
  StepSeconds(0.6f);
  EXPECT_EQ(!thing->ActiveSelf(), GetParam().swallowed);
  EXPECT_EQ(c->score, GetParam().swallowed ? 5 : 0);
  if (GetParam().swallowed) {
    EXPECT_EQ(thing->Layer(), 10);
    EXPECT_EQ(thing->Tag(), "Untagged");
    EXPECT_TRUE(c->victims.empty());
  }
}

// The comparison is strict: size 2 takes level 1 but not level 2, and needs to reach size 3 before
// level 2 goes down.
INSTANTIATE_TEST_SUITE_P(Sizes, SwallowRuleTest,
                         ::testing::Values(SwallowCase{2.f, 1, true}, SwallowCase{2.f, 2, false},
                                           SwallowCase{3.f, 2, true}, SwallowCase{3.f, 3, false}));

TEST_F(CharacterTest, DevourTakesAboutAThirdOfASecondAndPullsTheObjectIn) {
  auto* c = MakeWhirlpool("Me", {0, 0, 0}, 2.f);
  GameObject* thing = MakeObject("Thing", {0.6f, 0, 0}, 1, 3);
  // Two frames are enough for the object to be claimed and start moving inwards; the score follows
  // only when the shrinking ends, between 0.3 s and 0.4 s later.
  StepFrames(2);
  EXPECT_EQ(thing->Layer(), 10) << "taken out of every scan at once";
  EXPECT_LT(thing->transform.Position().x, 0.6f);
  StepSeconds(0.3f);
  EXPECT_EQ(c->score, 0) << "still shrinking";
  StepSeconds(0.1f);
  EXPECT_EQ(c->score, 3);
  EXPECT_FALSE(thing->ActiveSelf());
}

TEST_F(CharacterTest, OnlyTheFirstWhirlpoolToReachAnObjectSwallowsIt) {
  auto* first = MakeWhirlpool("First", {0, 0, 0}, 2.f);
  auto* second = MakeWhirlpool("Second", {0.4f, 0, 0}, 2.f);
  // Halfway between the two, 0.2 from each, so distance cannot decide and creation order does. The
  // sum of 4 also shows that the object is not credited twice.
  MakeObject("Thing", {0.2f, 0, 0}, 1, 4);
  StepSeconds(0.6f);
  EXPECT_EQ(first->score + second->score, 4);
  EXPECT_EQ(first->score, 4) << "the earlier frame step wins";
}

TEST_F(CharacterTest, ChestsScoreNothing) {
  auto* c = MakeWhirlpool("Rival", {0, 0, 0}, 2.f);
  // The component carries 50 points, yet the "Case" tag keeps them out of the score while the
  // chest still disappears.
  GameObject* chest = MakeObject("Chest", {0.2f, 0, 0}, 1, 50, "Case");
  StepSeconds(0.6f);
  EXPECT_FALSE(chest->ActiveSelf());
  EXPECT_EQ(c->score, 0);
}

TEST_F(CharacterTest, DeadWhirlpoolsNeitherSwallowNorCountTheirBuffAndComeBackAfterFourSeconds) {
  auto* c = MakeWhirlpool("Me", {5, 1, 5}, 3.f);
  c->score = 12;
  c->isSpeedBuff = true;
  c->speedBuffTime = 3.f;
  c->gameObject->SetTag("Die");
  // Lies exactly on the whirlpool and is small enough for size 3, so only death can keep it from
  // being swallowed.
  GameObject* thing = MakeObject("Thing", {5, 1, 5}, 1, 1);
  StepSeconds(3.9f);
  EXPECT_TRUE(c->IsDead());
  EXPECT_FALSE(c->playerBox->gameObject->ActiveSelf());
  EXPECT_TRUE(thing->ActiveSelf());
  EXPECT_FLOAT_EQ(c->speedBuffTime, 3.f);
  // Brings the total to 4.1 s, just past the revival. The place may be anywhere within 100 units
  // on x and z, but height, score and size carry over and countDown is back at 5.
  StepSeconds(0.2f);
  EXPECT_FALSE(c->IsDead());
  EXPECT_TRUE(c->playerBox->gameObject->ActiveSelf());
  EXPECT_EQ(c->countDown, 5.f);
  Vec3 p = c->transform->Position();
  EXPECT_EQ(p.y, 1.f);
  EXPECT_LE(std::fabs(p.x), 100.f);
  EXPECT_LE(std::fabs(p.z), 100.f);
  EXPECT_EQ(c->score, 12);
  EXPECT_EQ(c->scale, 3.f);
}

TEST_F(CharacterTest, SpeedBuffRunsOutBackToTheDefaultSpeed) {
  auto* c = MakeWhirlpool("Me", {0, 0, 0}, 2.f);
  // Both are set because the buff raises `speed` from 8 to 12 and its end brings back
  // `defaultSpeed`.
  c->defaultSpeed = c->speed = 8.f;
  c->isSpeedBuff = true;
  c->speedBuffTime = 0.5f;
  StepFrames(1);
  EXPECT_FLOAT_EQ(c->speed, 12.f);
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(c->speed, 8.f);
  EXPECT_FALSE(c->isSpeedBuff);
}

TEST_F(CharacterTest, TheLeaderWearsTheCrownInClassicOnly) {
  auto* me = MakeWhirlpool("Me", {0, 0, 0}, 2.f);
  auto* rival = MakeWhirlpool("Rival", {50, 0, 50}, 2.f);
  GameObject* myCrown = me->playerBox->Find("Crown")->gameObject;
  GameObject* rivalCrown = rival->playerBox->Find("Crown")->gameObject;
  StepFrames(1);
  EXPECT_TRUE(myCrown->ActiveSelf()) << "equal scores keep the first row first";
  EXPECT_FALSE(rivalCrown->ActiveSelf());
  rival->AddScore(3);
  director->Update();  // the live sort
  StepFrames(1);
  EXPECT_FALSE(myCrown->ActiveSelf());
  EXPECT_TRUE(rivalCrown->ActiveSelf());

  // From here the ranking is frozen: Me gains 10 points, but its row stays second with 0 and both
  // crowns go out.
  LocalData::curMode = "Single";
  me->AddScore(10);
  StepFrames(1);
  EXPECT_FALSE(myCrown->ActiveSelf());
  EXPECT_FALSE(rivalCrown->ActiveSelf());
  EXPECT_EQ(director->GameRanking[0].name, "Rival") << "the Single mode writes no ranking";
  EXPECT_EQ(director->GameRanking[1].score, 0);
}

}  // namespace
