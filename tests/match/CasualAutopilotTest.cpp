// The casual autopilot and the match report it is measured with: what it may see, how far off it
// aims, and that a seed plays the same match again with either autopilot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/Autopilot.h"
#include "match/GameManager.h"
#include "match/MatchReport.h"
#include "match/MoveManager.h"
#include "match/PlayerController.h"
#include "match/Sight.h"
#include "match/Swallowables.h"
#include "support/MatchFixture.h"

using namespace tw;

namespace {

class CasualAutopilotTest : public MatchFixture {
 protected:
  // A Single match under way with one swallowable object left in the sea: the player's whirlpool at
  // (60, 0), so that with nothing in sight the pilot heads back west, towards the middle.
  MoveManager* AloneWithOneObject() {
    StartMatch("Single");
    SkipCountdown();
    MoveManager* keep = nullptr;
    std::vector<GameObject*> others;
    for (const SwallowableRecord& r : Swallowables::Current().Records()) {
      auto* mm = r.object->GetComponent<MoveManager>();
      if (!keep && mm && mm->Level == 1 && mm->isMove == IsMove::no) {
        keep = mm;
      } else {
        others.push_back(r.object);
      }
    }
    for (GameObject* g : others) g->SetActive(false);
    Vec3 p = player()->transform->Position();
    player()->transform->SetPosition({60.f, p.y, 0.f});
    StepFrames(2);  // the camera follows
    return keep;
  }

  static float DegreesBetween(Vec2 a, Vec2 b) {
    float c = glm::dot(Normalized(a), Normalized(b));
    return glm::degrees(std::acos(std::clamp(c, -1.f, 1.f)));
  }

  Autopilot* CasualPilot() {
    auto* pilot = GameObject::Create("Autopilot")->AddComponent<Autopilot>();
    pilot->style = Autopilot::Style::Casual;
    pilot->SetEnabled(false);  // chosen by hand here, not steering
    return pilot;
  }

  std::string PlayReport(Autopilot::Style style) {
    engine.reset();
    engine = std::make_unique<Engine>();
    seed = 4;
    StartMatch("Classic");
    auto* report = gm()->gameObject->AddComponent<MatchReport>();
    auto* pilot = GameObject::Create("Autopilot")->AddComponent<Autopilot>();
    pilot->style = style;
    StepSeconds(3.f + 121.f);
    EXPECT_TRUE(report->Written());
    return report->ToJson();
  }
};

TEST_F(CasualAutopilotTest, ItGoesOnlyForWhatTheScreenShowsAndAimsWithinTwentyDegrees) {
  MoveManager* food = AloneWithOneObject();
  ASSERT_NE(food, nullptr);
  Autopilot* pilot = CasualPilot();
  const Vec3 me = player()->transform->Position();
  const float y = food->transform->Position().y;
  struct Case {
    const char* what;
    Vec3 at;       // where the one object lies
    bool visible;  // on a 390 x 844 screen at the camera
  };
  const Case cases[] = {
      {"just ahead", {me.x, y, me.z + 6.f}, true},
      {"ahead and to the right", {me.x + 4.f, y, me.z + 8.f}, true},
      {"35 units east, off the screen's side", {me.x + 35.f, y, me.z}, false},
      {"20 units south, below the bottom of the screen", {me.x, y, me.z - 20.f}, false},
  };
  for (const Case& c : cases) {
    food->transform->SetPosition(c.at);
    EXPECT_EQ(Autopilot::InSight(c.at), c.visible) << c.what;
    Vec2 towards{c.at.x - me.x, c.at.z - me.z};
    float worst = 0.f;
    for (int i = 0; i < 12; ++i) {
      Vec2 dir = pilot->ChooseCasual(0.f);
      ASSERT_GT(glm::length(dir), 0.5f) << c.what;
      worst = std::max(worst, DegreesBetween(dir, c.visible ? towards : Vec2(-1.f, 0.f)));
    }
    // Seen: towards it, off by at most the aim error. Unseen: back towards the middle as if it
    // were not there (a long way from the object's direction), off by the same.
    EXPECT_LE(worst, 20.01f) << c.what;
    if (!c.visible) {
      EXPECT_GE(DegreesBetween(Vec2(-1.f, 0.f), towards), 89.f) << c.what;
    }
  }
}

TEST_F(CasualAutopilotTest, TheScreenIsThePhonesWhateverTheWindow) {
  AloneWithOneObject();
  Mat4 vp;
  ASSERT_TRUE(sight::FromCamera(vp));
  const Vec3 me = player()->transform->Position();
  Vec2 at;
  ASSERT_TRUE(sight::OnScreen(vp, me, at)) << "the player's own whirlpool is on screen";
  EXPECT_GT(at.x, 0.f);
  EXPECT_LT(at.x, sight::kWidth);
  EXPECT_NEAR(at.x, sight::kWidth / 2.f, 2.f) << "the camera follows it from straight behind";
  // The sight over a whirlpool at its settled camera agrees with the camera once it has settled.
  Mat4 over = sight::Over(me, player()->scale);
  for (float dx : {-6.f, 0.f, 6.f}) {
    Vec2 a, b;
    Vec3 p{me.x + dx, me.y, me.z + 5.f};
    ASSERT_EQ(sight::OnScreen(vp, p, a), sight::OnScreen(over, p, b));
    EXPECT_NEAR(a.x, b.x, 1.f);
    EXPECT_NEAR(a.y, b.y, 1.f);
  }
}

TEST_F(CasualAutopilotTest, TheSameSeedGivesTheSameReportWithEitherAutopilot) {
  for (Autopilot::Style style : {Autopilot::Style::Casual, Autopilot::Style::Expert}) {
    std::string a = PlayReport(style);
    std::string b = PlayReport(style);
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("\"longestDry\""), std::string::npos);
  }
}

}  // namespace
