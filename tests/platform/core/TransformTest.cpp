#include <gtest/gtest.h>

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
