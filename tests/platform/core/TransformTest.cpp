#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

Vec3 RandomVec(RandomGenerator& rng, float lo, float hi) {
  return {rng.Range(lo, hi), rng.Range(lo, hi), rng.Range(lo, hi)};
}

struct ParentCase {
  const char* name;
  bool parent;
  Vec3 scale;  // of the parent
};

class TurnAndMoveTest : public SceneFixture, public ::testing::WithParamInterface<ParentCase> {};

// Steering objects turn and move in one call: the pose must be the one the two separate calls give,
// to the last bit (matches replay from their seed), and watchers hear of it once.
TEST_P(TurnAndMoveTest, GivesThePoseOfLookAtThenTranslateWithOneNotice) {
  const ParentCase& pc = GetParam();
  RandomGenerator rng(31);
  Transform* parent = nullptr;
  if (pc.parent) {
    GameObject* p = GameObject::Create("Parent");
    p->transform.SetPosition({3.f, -1.f, 7.f});
    p->transform.SetEulerAngles({10.f, 35.f, -5.f});
    p->transform.SetLocalScale(pc.scale);
    parent = &p->transform;
  }
  GameObject* a = GameObject::Create("Apart", parent);
  GameObject* b = GameObject::Create("Together", parent);
  std::vector<int> queue;
  b->transform.Watch(&queue, 4);
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE("case " + std::to_string(k));
    const Vec3 p = RandomVec(rng, -20.f, 20.f);
    const Vec3 e = RandomVec(rng, -180.f, 180.f);
    for (GameObject* go : {a, b}) {
      go->transform.SetLocalPosition(p);
      go->transform.SetLocalEulerAngles(e);
    }
    // Now and then a target on the object itself (no turn) or a step of nothing.
    const Vec3 target = k % 10 == 0 ? a->transform.Position() : RandomVec(rng, -30.f, 30.f);
    const Vec3 step = k % 7 == 0 ? Vec3(0.f) : RandomVec(rng, -0.5f, 0.5f);
    a->transform.LookAt(target, kUp);
    a->transform.Translate(step, true);
    queue.clear();
    b->transform.RearmWatch();
    const unsigned before = b->transform.Version();
    b->transform.LookAtAndTranslate(target, kUp, step);
    EXPECT_TRUE(SameBits(a->transform.LocalRotation(), b->transform.LocalRotation()));
    EXPECT_TRUE(SameBits(a->transform.LocalPosition(), b->transform.LocalPosition()));
    EXPECT_TRUE(SameBits(a->transform.Position(), b->transform.Position()));
    const bool changed = b->transform.Version() != before;
    EXPECT_EQ(queue.size(), changed ? 1u : 0u);
    if (k % 10 != 0 && k % 7 != 0) {
      EXPECT_TRUE(changed) << "a turn and a step change the pose";
    }
  }
}

// The world position is worked out on its own when nothing has asked for the whole matrix yet; it
// must be the matrix's last column to the last bit, however deep and posed the chain above it.
TEST_P(TurnAndMoveTest, PositionAloneIsTheMatrixColumnBitForBit) {
  const ParentCase& pc = GetParam();
  RandomGenerator rng(7);
  GameObject* top = GameObject::Create("Top");
  GameObject* mid = GameObject::Create("Mid", pc.parent ? &top->transform : nullptr);
  GameObject* leaf = GameObject::Create("Leaf", &mid->transform);
  for (int k = 0; k < 300; ++k) {
    SCOPED_TRACE("case " + std::to_string(k));
    top->transform.SetLocalPosition(RandomVec(rng, -50.f, 50.f));
    top->transform.SetLocalEulerAngles(RandomVec(rng, -180.f, 180.f));
    top->transform.SetLocalScale(pc.scale);
    mid->transform.SetLocalPosition(RandomVec(rng, -5.f, 5.f));
    mid->transform.SetLocalEulerAngles(RandomVec(rng, -180.f, 180.f));
    mid->transform.SetLocalScale(k % 3 == 0 ? Vec3(1.f) : RandomVec(rng, 0.2f, 3.f));
    leaf->transform.SetLocalPosition(RandomVec(rng, -5.f, 5.f));
    leaf->transform.SetLocalEulerAngles(RandomVec(rng, -180.f, 180.f));
    const Vec3 alone = leaf->transform.Position();
    EXPECT_TRUE(SameBits(alone, Vec3(leaf->transform.LocalToWorld()[3])));
    // A step of the leaf alone leaves the parents' matrices as they were.
    leaf->transform.Translate(RandomVec(rng, -1.f, 1.f), true);
    const Vec3 moved = leaf->transform.Position();
    EXPECT_TRUE(SameBits(moved, Vec3(leaf->transform.LocalToWorld()[3])));
    EXPECT_TRUE(SameBits(leaf->transform.Position(), moved));
  }
}

INSTANTIATE_TEST_SUITE_P(Parents, TurnAndMoveTest,
                         ::testing::Values(ParentCase{"Root", false, Vec3(1.f)},
                                           ParentCase{"Unscaled", true, Vec3(1.f)},
                                           ParentCase{"Scaled", true, Vec3(2.5f)},
                                           ParentCase{"Mirrored", true, Vec3(-0.5f)},
                                           ParentCase{"Uneven", true, Vec3(1.f, 2.f, 0.5f)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The world values worked out afresh from the local ones up the chain, for comparison.
Mat4 FreshWorld(const Transform* t) {
  Mat4 m(1.f);
  for (; t; t = t->Parent()) {
    Mat4 local = glm::mat4_cast(t->LocalRotation());
    local[0] *= t->LocalScale().x;
    local[1] *= t->LocalScale().y;
    local[2] *= t->LocalScale().z;
    local[3] = Vec4(t->LocalPosition(), 1.f);
    m = local * m;
  }
  return m;
}

Quat FreshRotation(const Transform* t) {
  Quat q(1.f, 0.f, 0.f, 0.f);
  for (; t; t = t->Parent()) q = t->LocalRotation() * q;
  return q;
}

Vec3 FreshScale(const Transform* t) {
  Vec3 s(1.f);
  for (; t; t = t->Parent()) s *= t->LocalScale();
  return s;
}

bool Near(const Vec3& a, const Vec3& b) {
  return glm::length(a - b) <= 1e-3f * (1.f + glm::length(b));
}

class TransformCacheTest : public SceneFixture {};

// A change above passes over a child whose cached values are all stale already: whatever has and
// has not been read in between, every value read must be the one the chain gives now.
TEST_F(TransformCacheTest, ValuesReadAfterAnyMixOfChangesAndReadsFollowTheChain) {
  RandomGenerator rng(11);
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", &root->transform);
  GameObject* b = GameObject::Create("B", &a->transform);
  GameObject* c = GameObject::Create("C", &b->transform);
  GameObject* other = GameObject::Create("Other", &root->transform);
  Transform* all[] = {&root->transform, &a->transform, &b->transform, &c->transform, &other->transform};
  for (int k = 0; k < 4000; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    Transform* t = all[rng.RangeExclusive(0, 5)];
    switch (rng.RangeExclusive(0, 8)) {
      case 0:
        t->SetLocalPosition(RandomVec(rng, -10.f, 10.f));
        break;
      case 1:
        t->SetLocalEulerAngles(RandomVec(rng, -180.f, 180.f));
        break;
      case 2:
        t->SetLocalScale(rng.RangeExclusive(0, 2) ? Vec3(rng.Range(0.5f, 2.f)) : RandomVec(rng, 0.5f, 2.f));
        break;
      case 3:
        // Now and then the bottom of the chain changes parent.
        c->transform.SetParent(rng.RangeExclusive(0, 2) ? &other->transform : &b->transform,
                               rng.RangeExclusive(0, 2) == 1);
        break;
      case 4:
        EXPECT_TRUE(Near(t->Position(), Vec3(FreshWorld(t)[3])));
        break;
      case 5:
        EXPECT_LT(QuatAngle(t->Rotation(), FreshRotation(t)), 0.05f);
        break;
      case 6:
        EXPECT_TRUE(Near(t->TransformPoint({1.f, 2.f, 3.f}), Vec3(FreshWorld(t) * Vec4(1.f, 2.f, 3.f, 1.f))));
        break;
      default:
        EXPECT_TRUE(Near(t->LossyScale(), FreshScale(t)));
        break;
    }
  }
}

// A watch below a child that nothing has read (all its values stale) still hears of every change
// above it, once per rearm; one taken elsewhere hears of its new chain only.
TEST_F(TransformCacheTest, AWatchUnderAnUnreadChildHearsOfChangesAboveIt) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", &root->transform);
  GameObject* leaf = GameObject::Create("Leaf", &mid->transform);
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  std::vector<int> queue;
  leaf->transform.Watch(&queue, 3);
  for (int k = 0; k < 3; ++k) {
    root->transform.SetLocalPosition({static_cast<float>(k + 1), 0.f, 0.f});
    root->transform.SetLocalPosition({static_cast<float>(k + 1), 1.f, 0.f});
    ASSERT_EQ(queue, std::vector<int>{3}) << "once per rearm, round " << k;
    queue.clear();
    leaf->transform.RearmWatch();
  }
  leaf->transform.SetParent(&elsewhere->transform);
  queue.clear();
  leaf->transform.RearmWatch();
  root->transform.SetLocalPosition({9.f, 9.f, 9.f});
  EXPECT_TRUE(queue.empty()) << "no longer under the root";
  elsewhere->transform.SetLocalEulerAngles({0.f, 30.f, 0.f});
  EXPECT_EQ(queue, std::vector<int>{3});
  queue.clear();
  leaf->transform.RearmWatch();
  leaf->transform.Unwatch();
  elsewhere->transform.SetLocalEulerAngles({0.f, 60.f, 0.f});
  EXPECT_TRUE(queue.empty()) << "unwatched";
}

// A version says "changed" for any change at or above the transform, and never comes back to a
// value it had, a change of parent included; a change beside it or below it leaves it alone.
TEST_F(TransformCacheTest, AVersionChangesWithItsChainAndNeverRepeats) {
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", &root->transform);
  GameObject* leaf = GameObject::Create("Leaf", &mid->transform);
  GameObject* sibling = GameObject::Create("Sibling", &mid->transform);
  GameObject* below = GameObject::Create("Below", &leaf->transform);
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  std::vector<unsigned> seen{leaf->transform.Version()};
  auto changed = [&] {
    const unsigned v = leaf->transform.Version();
    const bool fresh = std::find(seen.begin(), seen.end(), v) == seen.end();
    seen.push_back(v);
    return fresh;
  };
  root->transform.SetLocalPosition({1.f, 0.f, 0.f});
  EXPECT_TRUE(changed()) << "the root moved";
  root->transform.SetLocalScale(Vec3(2.f));
  EXPECT_TRUE(changed()) << "again, with nothing read in between";
  sibling->transform.SetLocalPosition({5.f, 0.f, 0.f});
  below->transform.SetLocalPosition({5.f, 0.f, 0.f});
  EXPECT_EQ(leaf->transform.Version(), seen.back()) << "beside and below";
  root->transform.SetLocalScale(Vec3(2.f));
  EXPECT_EQ(leaf->transform.Version(), seen.back()) << "the same value again";
  for (Transform* to : {&elsewhere->transform, &mid->transform, &elsewhere->transform}) {
    leaf->transform.SetParent(to, false);
    EXPECT_TRUE(changed()) << "a new parent";
    const unsigned belowBefore = below->transform.Version();
    mid->transform.SetLocalPosition(mid->transform.LocalPosition() + Vec3(1.f));
    elsewhere->transform.SetLocalPosition(elsewhere->transform.LocalPosition() + Vec3(1.f));
    EXPECT_TRUE(changed());
    EXPECT_NE(below->transform.Version(), belowBefore) << "what is below follows";
  }
}

struct YawCase {
  const char* name;
  Vec3 forward;
  Vec3 faces;  // the level way it must face
};

class YawRotationTest : public ::testing::TestWithParam<YawCase> {};

// Things on the water turn about the vertical only: the turn faces the level part of the way, keeps
// up straight up and leans no axis, whichever way and however steep the way is.
TEST_P(YawRotationTest, FacesTheLevelWayAndKeepsUpUp) {
  const YawCase& c = GetParam();
  const Quat q = YawRotation(c.forward);
  EXPECT_EQ(q.x, 0.f);
  EXPECT_EQ(q.z, 0.f);
  EXPECT_NEAR(glm::length(glm::vec4(q.w, q.x, q.y, q.z)), 1.f, 1e-6f);
  EXPECT_TRUE(Near(q * kForward, c.faces)) << (q * kForward).x << " " << (q * kForward).z;
  EXPECT_NEAR((q * kUp).y, 1.f, 1e-6f);
  const Vec3 level{c.forward.x, 0.f, c.forward.z};
  if (glm::length(level) > 1e-3f) {
    EXPECT_LT(QuatAngle(q, LookRotation(level, kUp)), 1e-3f) << "the same turn as a look along the level way";
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, YawRotationTest,
                         ::testing::Values(YawCase{"Ahead", {0.f, 0.f, 3.f}, {0.f, 0.f, 1.f}},
                                           YawCase{"Right", {2.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
                                           YawCase{"Left", {-2.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}},
                                           YawCase{"StraightBack", {0.f, 0.f, -5.f}, {0.f, 0.f, -1.f}},
                                           YawCase{
                                               "AlmostStraightBack", {1e-20f, 0.f, -5.f}, {0.f, 0.f, -1.f}},
                                           YawCase{"BackAndLeft", {-3.f, 0.f, -4.f}, {-0.6f, 0.f, -0.8f}},
                                           YawCase{"Climbing", {3.f, 40.f, 4.f}, {0.6f, 0.f, 0.8f}},
                                           YawCase{"Diving", {-3.f, -9.f, 4.f}, {-0.6f, 0.f, 0.8f}},
                                           YawCase{"StraightUp", {0.f, 7.f, 0.f}, {0.f, 0.f, 1.f}},
                                           YawCase{"Nothing", {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
