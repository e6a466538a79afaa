/*
 * Checks that SeaBounds pulls characters back into the square of ±110 units on x and z, and that
 * its list of whirlpools follows creation and destruction. Each test puts the component on a bare
 * map object, places characters and steps frames before it reads positions.
 */
#include <gtest/gtest.h>

#include "match/Character.h"
#include "match/content/SeaBounds.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

class SeaBoundsTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    GameObject* map = GameObject::Create("Map1");
    bounds = map->AddComponent<SeaBounds>();
  }
  Character* Whirlpool(const Vec3& at) {
    GameObject* go = GameObject::Create("Whirlpool");
    go->transform.SetPosition(at);
    return go->AddComponent<Character>();
  }
  SeaBounds* bounds = nullptr;
};

TEST_F(SeaBoundsTest, ClampsWhirlpoolsOutsideTheSquareAndLeavesOthersAlone) {
  struct Case {
    Vec3 at, expected;
  };
  // The cases leave the square on both axes, on x alone and on z alone, and one stays just inside.
  // Height is untouched: (300, 1, -250) becomes (110, 1, -110).
  const Case cases[] = {
      {{300.f, 1.f, -250.f}, {110.f, 1.f, -110.f}},
      {{-111.f, 0.f, 5.f}, {-110.f, 0.f, 5.f}},
      {{20.f, 2.f, 140.f}, {20.f, 2.f, 110.f}},
      {{50.f, 0.f, -109.f}, {50.f, 0.f, -109.f}},
  };
  std::vector<Character*> whirlpools;
  for (const Case& c : cases) whirlpools.push_back(Whirlpool(c.at));
  StepFrames(1);
  for (size_t i = 0; i < whirlpools.size(); ++i) {
    Vec3 p = whirlpools[i]->transform->Position();
    EXPECT_FLOAT_EQ(p.x, cases[i].expected.x) << i;
    EXPECT_FLOAT_EQ(p.y, cases[i].expected.y) << i;
    EXPECT_FLOAT_EQ(p.z, cases[i].expected.z) << i;
  }

  // Pushed out again in the middle of play: back by the end of the next frame.
  whirlpools[3]->transform->SetPosition({-500.f, 0.f, 0.f});
  StepFrames(1);
  EXPECT_FLOAT_EQ(whirlpools[3]->transform->Position().x, -110.f);
}

TEST_F(SeaBoundsTest, FindsWhirlpoolsCreatedLaterAndForgetsDestroyedOnes) {
  Character* early = Whirlpool({0.f, 0.f, 0.f});
  StepFrames(2);
  EXPECT_EQ(bounds->TrackedCount(), 1u);

  Character* late = Whirlpool({0.f, 0.f, 0.f});
  late->transform->SetPosition({0.f, 0.f, 400.f});
  Destroy(early->gameObject);
  // The extra 0.1 s makes sure a rescan falls into the wait. One whirlpool came and one went, so
  // the count is 1 again.
  StepSeconds(bounds->rescanSeconds + 0.1f);
  EXPECT_FLOAT_EQ(late->transform->Position().z, 110.f);
  EXPECT_EQ(bounds->TrackedCount(), 1u);
}

}  // namespace
