/*
 * Checks what speed and scale pick-ups give to the object that touches them, and whether the
 * pick-up then disappears. The fixture parks a player, a rival and a plain stone far apart, and
 * each test adds a pick-up and moves one of them onto it through Touch. The physics step delivers
 * the trigger entry, after which the tests read the flags and timers on both whirlpools. A Ref to
 * the pick-up's root shows whether it was removed.
 */
#include <gtest/gtest.h>

#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/PlayerController.h"
#include "match/ScaleBuff.h"
#include "match/SpeedBuff.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Renderers.h"
#include "profile/LocalData.h"
#include "support/MatchFixture.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step
// Differs from the zero that an untouched timer holds, so a granted power-up can be told from
// none.
constexpr float kDuration = 5.f;

enum class Toucher { Player, Rival, Other };

// Pick-ups met through real trigger entries by whirlpools built the way the duels expect: the tagged
// body collider on a direct child of the whirlpool's object. The match is not running, so no timer
// counts the power-up down and the values the pick-up wrote stay as written.
class PowerUpTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    director = MakeIdleDirector("Single", false);
    // The three touchers and both pick-up places lie at least 30 units apart, far more than their
    // colliders reach, so nothing overlaps until Touch moves something.
    player = Whirlpool<PlayerController>("Player", "PlayerCollider", {-50, 0, 0});
    director->pc = player;
    rival = Whirlpool<AiController>("Rival", "AiCollider", {50, 0, 0});
    GameObject* stone = GameObject::Create("Stone");
    stone->transform.SetPosition({0, 0, 50});
    // The stone has a collider but neither a body tag nor a whirlpool component, so it really
    // enters the trigger and must be turned down there.
    stone->AddComponent<BoxCollider>();
    other = stone;
    StepFrames(1, kStep);
  }

  // The component sits on the root and the collider on the child, so moving the root carries the
  // body into the trigger. The tag is set on the child because that is the object whose collider
  // enters.
  template <class T>
  T* Whirlpool(const std::string& name, const std::string& bodyTag, Vec3 at) {
    GameObject* root = GameObject::Create(name);
    root->transform.SetPosition(at);
    T* w = root->AddComponent<T>();
    GameObject* body = GameObject::Create("Body", &root->transform);
    body->SetTag(bodyTag);
    body->AddComponent<BoxCollider>(Vec3(1.f, 0.2f, 1.f));
    return w;
  }

  GameObject* SpeedPickUp(bool withEffect) {
    GameObject* go = GameObject::Create("SpeedBuff");
    go->transform.SetPosition({0, 0, -50});
    go->AddComponent<SphereCollider>(0.5f)->SetTrigger(true);
    auto* b = go->AddComponent<SpeedBuff>();
    b->duration = kDuration;
    // The effect decides removal, not the grant: without one the pick-up still gives its power-up
    // but stays in the scene, so it can be touched again.
    if (withEffect) b->buff = GameObject::Create("Effect", &go->transform)->AddComponent<ParticleSystem>();
    return go;
  }
  // The effect sits two levels below the pick-up's root; the trigger is on the root.
  GameObject* ScalePickUp(const std::string& kind, bool withEffect) {
    GameObject* go = GameObject::Create("ScaleBuffRoot");
    go->transform.SetPosition({0, 0, -80});
    go->AddComponent<SphereCollider>(0.5f)->SetTrigger(true);
    auto* b = go->AddComponent<ScaleBuff>();
    b->duration = kDuration;
    b->currentBuff = kind;
    if (withEffect) {
      // This extra level makes the effect a grandchild of the root. Removing only the effect's
      // direct parent would leave the root alive, and the Ref held by the test would show it.
      GameObject* holder = GameObject::Create("Glow", &go->transform);
      b->buff = GameObject::Create("Effect", &holder->transform)->AddComponent<ParticleSystem>();
    }
    return go;
  }

  GameObject* ObjectOf(Toucher t) const {
    switch (t) {
      case Toucher::Player:
        return player->gameObject;
      case Toucher::Rival:
        return rival->gameObject;
      default:
        return other;
    }
  }
  // Brings the toucher onto the pick-up for one physics step, then takes it away again.
  void Touch(Toucher t, GameObject* pickUp) {
    GameObject* go = ObjectOf(t);
    Vec3 home = go->transform.Position();
    // The pick-up is read only before the step, because the touch may destroy it; the way back
    // relies on the saved home position alone.
    go->transform.SetPosition(pickUp->transform.Position());
    StepFrames(1, kStep);
    go->transform.SetPosition(home);
    // The second step lets the overlap end, so a later Touch on a surviving pick-up counts as a
    // new entry. Without it the toucher could be seen as never having left.
    StepFrames(1, kStep);
  }

  GameManager* director = nullptr;
  PlayerController* player = nullptr;
  AiController* rival = nullptr;
  GameObject* other = nullptr;
};

// The last three fields are expectations: who ends up with the flag and the full duration, and
// whether the pick-up is gone after both steps of Touch.
struct SpeedCase {
  const char* name;
  Toucher toucher;
  bool withEffect;
  bool playerGets, rivalGets, removed;
};

class SpeedPickUpTest : public PowerUpTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedPickUpTest, AnyWhirlpoolTakesItAndOnlyAPickUpWithAnEffectGoes) {
  const SpeedCase& c = GetParam();
  Ref<GameObject> pickUp(SpeedPickUp(c.withEffect));
  Touch(c.toucher, pickUp.Get());
  EXPECT_EQ(player->isSpeedBuff, c.playerGets);
  // Exact comparison works because nothing counts the timer down between the grant and this line;
  // in a running match two steps would already have shortened it.
  EXPECT_EQ(player->speedBuffTime, c.playerGets ? kDuration : 0.f);
  EXPECT_EQ(rival->isSpeedBuff, c.rivalGets);
  EXPECT_EQ(rival->speedBuffTime, c.rivalGets ? kDuration : 0.f);
  EXPECT_EQ(!pickUp, c.removed);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, SpeedPickUpTest,
    ::testing::Values(SpeedCase{"PlayerWithEffect", Toucher::Player, true, true, false, true},
                      SpeedCase{"PlayerNoEffect", Toucher::Player, false, true, false, false},
                      SpeedCase{"RivalWithEffect", Toucher::Rival, true, false, true, true},
                      SpeedCase{"RivalNoEffect", Toucher::Rival, false, false, true, false},
                      SpeedCase{"AnythingElse", Toucher::Other, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both times are what the player should hold afterwards. The rival has no field of its own because
// it must stay at zero in each case.
struct ScaleCase {
  const char* name;
  const char* kind;
  Toucher toucher;
  bool withEffect;
  float scaleTime, speedTime;
  bool removed;
};

class ScalePickUpTest : public PowerUpTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScalePickUpTest, OnlyThePlayerTakesItByItsKind) {
  const ScaleCase& c = GetParam();
  Ref<GameObject> pickUp(ScalePickUp(c.kind, c.withEffect));
  Touch(c.toucher, pickUp.Get());
  EXPECT_EQ(player->scaleBuffTime, c.scaleTime);
  EXPECT_EQ(player->speedBuffTime, c.speedTime);
  // The flag must agree with the timer: the "speed" kind sets both, while "scale" and an unknown
  // kind leave the flag false.
  EXPECT_EQ(player->isSpeedBuff, c.speedTime > 0.f);
  EXPECT_EQ(player->scale, 2.f) << "the size power-up changes no size";
  EXPECT_EQ(rival->speedBuffTime, 0.f);
  EXPECT_EQ(rival->scaleBuffTime, 0.f);
  EXPECT_FALSE(rival->isSpeedBuff);
  EXPECT_EQ(!pickUp, c.removed);
}

// Grant and removal vary independently here: the unknown kind gives nothing yet is removed, while
// the "speed" pick-up without an effect gives 5 seconds and stays. A rival or the stone causes
// neither.
INSTANTIATE_TEST_SUITE_P(
    Touches, ScalePickUpTest,
    ::testing::Values(ScaleCase{"Scale", "scale", Toucher::Player, true, kDuration, 0.f, true},
                      ScaleCase{"Speed", "speed", Toucher::Player, true, 0.f, kDuration, true},
                      ScaleCase{"UnknownKindGrantsNothingButGoes", "size", Toucher::Player, true, 0.f, 0.f,
                                true},
                      ScaleCase{"NoEffectStays", "speed", Toucher::Player, false, 0.f, kDuration, false},
                      ScaleCase{"RivalPassesThrough", "speed", Toucher::Rival, true, 0.f, 0.f, false},
                      ScaleCase{"AnythingElse", "scale", Toucher::Other, true, 0.f, 0.f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A pick-up without an effect stays, and every touch starts its time again at the full duration.
TEST_F(PowerUpTest, ATouchRestartsThePowerUpsTimeInsteadOfAddingToIt) {
  GameObject* speed = SpeedPickUp(false);
  GameObject* scale = ScalePickUp("scale", false);
  // The starting values tell the possible rules apart. Adding 5 would give 7, 12 and 6, and
  // keeping the larger time would leave the rival at 7; only a restart gives 5 for all three.
  player->speedBuffTime = 2.f;
  rival->speedBuffTime = 7.f;
  player->scaleBuffTime = 1.f;
  Touch(Toucher::Player, speed);
  Touch(Toucher::Rival, speed);
  Touch(Toucher::Player, scale);
  EXPECT_EQ(player->speedBuffTime, kDuration);
  EXPECT_EQ(rival->speedBuffTime, kDuration);
  EXPECT_EQ(player->scaleBuffTime, kDuration);
  // Stands for a power-up that has nearly run out. The earlier Touch ended with the player away
  // from the pick-up, so this one is a fresh entry and lifts 0.5 back to 5.
  player->speedBuffTime = 0.5f;
  Touch(Toucher::Player, speed);
  EXPECT_EQ(player->speedBuffTime, kDuration) << "taken again from the same pick-up";
}

}  // namespace
