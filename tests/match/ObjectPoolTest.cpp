/*
 * Runs the shared object pool against a test template whose build function counts its calls. That
 * count, object identity and the pool's own list together tell a reused object from a newly built
 * one. Objects pass through Spawn, UnSpawn and ClearPool, and a frame is stepped where destruction
 * has to take effect. Pool and counter both outlive a single test, so SetUp resets them before any
 * object is spawned.
 */
#include <gtest/gtest.h>

#include "match/ObjectPool.h"
#include "platform/assets/Assets.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

const char* const kName = "Test/PoolThing";
int builds = 0;

// The pool outlives every engine, so each test starts from a cleared pool of its own name.
class ObjectPoolTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Assets::RegisterTemplate(kName, [](GameObject& root) {
      ++builds;
      // A scale other than one makes the pool's reset visible: with a template at scale one, the
      // LocalScale checks would pass even if Spawn never wrote the scale.
      root.transform.SetLocalScale(Vec3(2.f));
    });
    ObjectPool::Instance().ClearPool(kName);
    // A failed spawn leaves an empty list under this name, which would otherwise carry over into a
    // later test.
    ObjectPool::Instance().ClearPool("Test/NoSuchTemplate");
    builds = 0;
    parentA = &GameObject::Create("ParentA")->transform;
    parentB = &GameObject::Create("ParentB")->transform;
    // Offset, turn and scale all differ from the identity, so local and world values cannot be
    // confused: a local height of 5 under this parent is a world height of 20.
    parentB->SetPosition({10.f, 0.f, 0.f});
    parentB->SetRotation(AngleAxis(90.f, kUp));
    parentB->SetLocalScale(Vec3(4.f));
  }
  GameObject* Spawn(Vec3 at, Transform* parent) { return ObjectPool::Instance().Spawn(kName, at, parent); }
  // Indexing creates an empty entry when the name is absent, so checks that a pool does not exist
  // use count or find instead.
  const std::vector<Ref<GameObject>>& List() { return ObjectPool::Instance().poolsDict[kName]; }

  Transform* parentA = nullptr;
  Transform* parentB = nullptr;
};

TEST_F(ObjectPoolTest, TwoSpawnsGiveTwoActiveObjectsPlacedUnderTheirParent) {
  GameObject* a = Spawn({1.f, 2.f, 3.f}, parentA);
  GameObject* b = Spawn({4.f, 5.f, 6.f}, parentB);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(builds, 2);
  ASSERT_EQ(List().size(), 2u);
  EXPECT_EQ(List()[0].Get(), a);
  EXPECT_EQ(List()[1].Get(), b);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(a->transform.Parent(), parentA);
  EXPECT_EQ(b->transform.Parent(), parentB);
  EXPECT_EQ(b->transform.LocalPosition(), Vec3(4.f, 5.f, 6.f));
  EXPECT_EQ(b->transform.LocalScale(), Vec3(1.f)) << "not the template's own scale";
}

TEST_F(ObjectPoolTest, AnUnspawnedObjectComesBackReparentedAtScaleOne) {
  GameObject* a = Spawn({1.f, 0.f, 0.f}, parentA);
  a->transform.SetLocalScale(Vec3(0.3f));
  a->transform.SetRotation(AngleAxis(30.f, kRight));
  // Taken before the return because parentB is turned by 90 degrees: had the pool kept the local
  // rotation instead, the final angle would be 90, not 0.
  const Quat worldRotation = a->transform.Rotation();
  ObjectPool::Instance().UnSpawn(a);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->transform.Parent(), parentA) << "keeps its parent while it waits";
  EXPECT_EQ(List().size(), 1u);

  GameObject* again = Spawn({0.f, 7.f, 0.f}, parentB);
  EXPECT_EQ(again, a);
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(a->transform.Parent(), parentB);
  EXPECT_EQ(a->transform.LocalPosition(), Vec3(0.f, 7.f, 0.f));
  EXPECT_EQ(a->transform.LocalScale(), Vec3(1.f));
  EXPECT_EQ(QuatAngle(a->transform.Rotation(), worldRotation), 0.f) << "the world orientation stays";
}

TEST_F(ObjectPoolTest, OfTwoWaitingObjectsTheLaterInTheListIsReused) {
  GameObject* a = Spawn({}, parentA);
  GameObject* b = Spawn({}, parentA);
  GameObject* c = Spawn({}, parentA);
  ObjectPool::Instance().UnSpawn(b);
  ObjectPool::Instance().UnSpawn(a);  // the order of return does not count
  // The list holds a, b, c in build order and c is still active, so a search from the back meets b
  // first, although a was returned last.
  EXPECT_EQ(Spawn({}, parentA), b);
  EXPECT_EQ(Spawn({}, parentA), a);
  EXPECT_TRUE(c->ActiveSelf());
  EXPECT_EQ(builds, 3);
}

TEST_F(ObjectPoolTest, ClearingDestroysEveryObjectAndTheNextSpawnBuildsAFreshOne) {
  // A Ref tests false once its object is destroyed, so it can still be asked after the clear, when
  // a raw pointer would dangle.
  Ref<GameObject> a(Spawn({}, parentA));
  Ref<GameObject> b(Spawn({}, parentA));
  ObjectPool::Instance().UnSpawn(b.Get());
  ObjectPool::Instance().ClearPool(kName);
  EXPECT_EQ(ObjectPool::Instance().poolsDict.count(kName), 0u);
  StepFrames(1);  // destroys happen at the end of the frame
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  GameObject* fresh = Spawn({}, parentA);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(List().size(), 1u);
}

TEST_F(ObjectPoolTest, SpawningANameWithoutATemplateFailsAndAddsNothing) {
  // An unchanged count shows that the failed spawn leaves no stray object in the scene.
  const size_t objects = engine->ObjectCount();
  EXPECT_EQ(ObjectPool::Instance().Spawn("Test/NoSuchTemplate", {}, parentA), nullptr);
  EXPECT_EQ(engine->ObjectCount(), objects);
  EXPECT_GE(LogCount("Test/NoSuchTemplate"), 1);
  auto it = ObjectPool::Instance().poolsDict.find("Test/NoSuchTemplate");
  ASSERT_NE(it, ObjectPool::Instance().poolsDict.end()) << "the empty pool remains";
  EXPECT_TRUE(it->second.empty());
}

TEST_F(ObjectPoolTest, ReturningAStrangerOrClearingAnUnknownPoolDoesNothing) {
  GameObject* stranger = GameObject::Create("Stranger");
  GameObject* a = Spawn({}, parentA);
  ObjectPool::Instance().UnSpawn(stranger);
  ObjectPool::Instance().UnSpawn(nullptr);
  ObjectPool::Instance().ClearPool("Test/NeverMade");
  StepFrames(1);
  EXPECT_TRUE(stranger->ActiveSelf());
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(ObjectPool::Instance().poolsDict.count("Test/NeverMade"), 0u);
  ObjectPool::Instance().UnSpawn(a);
  ObjectPool::Instance().UnSpawn(a);  // already waiting
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(List().size(), 1u);
}

}  // namespace
