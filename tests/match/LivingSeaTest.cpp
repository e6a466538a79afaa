// The living sea of the tuned match, and the switch back to the original match: where fresh objects
// appear, where they come from, how full the sea stays, and what the original rules leave as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "match/AiController.h"
#include "match/Autopilot.h"
#include "match/CameraController.h"
#include "match/GameManager.h"
#include "match/LivingSea.h"
#include "match/MatchRules.h"
#include "match/MoveManager.h"
#include "match/ObjectPool.h"
#include "match/PlayerController.h"
#include "match/Sight.h"
#include "match/Swallowables.h"
#include "platform/app/ScriptValues.h"
#include "platform/render/Renderers.h"
#include "support/MatchFixture.h"

using namespace tw;

namespace {

// Most tests here step the match one frame at a time and compare the set of objects washing in now
// with the set from the frame before. An object counts as an arrival in the first frame it shows
// up, while its position is still where it was placed, and is then judged against where the
// whirlpools stood before that frame.
class LivingSeaTest : public MatchFixture {
 protected:
  // The rules are global state and one test switches them. Resetting them here rather than at the
  // end of that test also covers an ASSERT that leaves it early, so later tests don't start with
  // the original rules.
  void TearDown() override {
    MatchRules::Get() = MatchRules::Tuned();
    MatchFixture::TearDown();
  }

  // Null means either no Obstacles object or one without the component. The original-rules test
  // relies on the second case.
  LivingSea* Sea() const {
    GameObject* obstacles = engine->FindObject("Obstacles");
    return obstacles ? obstacles->GetComponent<LivingSea>() : nullptr;
  }

  // The player comes first and is included even while dead. Rivals are left out when inactive, but
  // a dead one can still be listed, so callers that care check IsDead themselves.
  std::vector<Character*> Whirlpools() const {
    std::vector<Character*> all{player()};
    for (const Ref<GameObject>& g : gm()->AIList)
      if (g && g->ActiveInHierarchy()) all.push_back(g->GetComponent<Character>());
    return all;
  }

  // Compares by address over every pooled list, so it answers whether this very object is in the
  // pool, not one like it.
  static bool InPool(GameObject* go) {
    for (auto& [name, list] : ObjectPool::Instance().poolsDict)
      for (auto& r : list)
        if (r.Get() == go) return true;
    return false;
  }

  // Layer and tag tell an object that can still be eaten from a swallowed one, which ends on
  // another layer without its tag. Each condition adds 0 or 1 to the count.
  int AliveLevel1() const {
    int n = 0;
    for (const SwallowableRecord& r : Swallowables::Current().Records())
      n += r.manager->Level == 1 && r.object->Layer() == 9 && r.object->CompareTag("Obstacle");
    return n;
  }
};

TEST_F(LivingSeaTest, FreshObjectsComeFromThePoolAtTheEdgeOrInsideAwayFromWhirlpoolsAndOffScreen) {
  StartMatch("Classic");
  // Taken before play begins, so an object created later would not be in it. Finding an arrival
  // here shows that it was reused.
  std::set<const GameObject*> scattered;
  for (const SwallowableRecord& r : Swallowables::Current().Records()) scattered.insert(r.object);
  GameObject::Create("Autopilot")->AddComponent<Autopilot>();
  SkipCountdown();
  LivingSea* sea = Sea();
  ASSERT_NE(sea, nullptr);
  sea->catchUp = sea->helpPlayer = false;  // the wash-in alone: those two have tests of their own
  std::set<const MoveManager*> washing;
  int seen = 0, inside = 0, minLevel1After45 = 1000;
  // About 62 s of play at 60 frames a second: long enough to pass the start of the wash-in and
  // then watch the Level-1 floor from 45 s on.
  for (int frame = 0; frame < 60 * 62; ++frame) {
    // Where every whirlpool stands as the frame's work begins.
    std::vector<std::pair<Vec3, float>> before;
    for (Character* c : Whirlpools()) before.emplace_back(c->transform->Position(), c->scale);
    // Taken before the step for the same reason as the positions: the camera moves during the
    // frame, and a spot chosen off the old view may lie inside the new one.
    const Mat4 screen = gm()->cam->gameObject->GetComponent<Camera>()->ViewProjection();
    StepFrames(1);
    // Engine time includes the 3 s countdown, so play time is what remains after it.
    const double played = engine->time.time - 3.0;
    std::set<const MoveManager*> now;
    for (const SwallowableRecord& r : Swallowables::Current().Records()) {
      auto* mm = r.object->GetComponent<MoveManager>();
      if (!mm->WashingIn()) continue;
      now.insert(mm);
      // Washing in lasts several frames and the object drifts meanwhile, so the placement rules
      // are checked in its first frame alone. The insert above must come before this skip, or the
      // object would look new again in the next frame.
      if (washing.count(mm)) continue;
      ++seen;
      ASSERT_GE(played, sea->startAfter - 0.05) << "nothing washes in before 30 s";
      Vec3 at = r.transform->Position();
      EXPECT_TRUE(scattered.count(r.object)) << "a swallowed object of the map comes back";
      EXPECT_TRUE(InPool(r.object)) << "through the object pool";
      EXPECT_EQ(r.object->Layer(), 9);
      // The sea is square, so the larger of the two coordinates tells how near the edge a spot is:
      // (90, -105) gives 105.
      float edge = std::max(std::fabs(at.x), std::fabs(at.z));
      EXPECT_LE(edge, sea->edgeTo + 1e-3f) << "inside the sea";
      if (edge < sea->edgeFrom - 1e-3f) ++inside;
      for (auto& [p, scale] : before) {
        // The distance kept grows with the whirlpool's size. The half unit taken off below allows
        // for movement within the frame.
        float keep = sea->clearance + sea->clearancePerStep * scale;
        EXPECT_GE(std::hypot(p.x - at.x, p.z - at.z), keep - 0.5f) << "away from every whirlpool";
      }
      Vec4 clip = screen * Vec4(at, 1.f);
      // The w test must come first: a point behind the camera has a negative w, and dividing by it
      // could bring the point into the -1 to 1 range as if it were visible.
      bool onScreen = clip.w > 0.f && std::fabs(clip.x / clip.w) <= 1.f && std::fabs(clip.y / clip.w) <= 1.f;
      EXPECT_FALSE(onScreen) << "off the player's screen";
    }
    // Replaced, not merged, so an object that lands, is eaten and washes in again counts as a
    // second arrival.
    washing = now;
    if (played > 45.0) minLevel1After45 = std::min(minLevel1After45, AliveLevel1());
  }
  EXPECT_GT(seen, 20) << "the sea lives";
  EXPECT_EQ(seen, sea->WashedIn());
  // About half inside, the rest at the edge.
  EXPECT_GT(inside, seen / 4) << "a player at the edge finds food too";
  // With 40 arrivals the two bounds ask for 11 to 29 inside, a wide band around half because the
  // placement is random.
  EXPECT_LT(inside, seen - seen / 4) << "the edge still washes in";
  EXPECT_GE(minLevel1After45, sea->level1Floor - 4)
      << "the Level-1 floor holds, give or take a frame's meals";
}

TEST_F(LivingSeaTest, LateBiggerPreyComesNearTheBestPlacedRivalThatCanTakeItNeverTheLeader) {
  StartMatch("Classic");
  GameObject::Create("Autopilot")->AddComponent<Autopilot>();
  SkipCountdown();
  LivingSea* sea = Sea();
  ASSERT_NE(sea, nullptr);
  sea->lateFrom = 40.f;  // the last stretch early, for a short test
  sea->catchUp = sea->helpPlayer = false;
  std::set<const MoveManager*> washing;
  int late = 0, near = 0;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    struct Seen {
      Character* who;
      Vec3 at;
      float scale;
    };
    std::vector<Seen> before;
    for (Character* c : Whirlpools()) before.push_back({c, c->transform->Position(), c->scale});
    // A copy, since the step may reorder the ranking and the sea's choice has to be judged by the
    // order from before it.
    const std::vector<GameManager::Ranking> ranking = gm()->GameRanking;
    StepFrames(1);
    const double played = engine->time.time - 3.0;
    std::set<const MoveManager*> now;
    for (const SwallowableRecord& r : Swallowables::Current().Records()) {
      auto* mm = r.object->GetComponent<MoveManager>();
      if (!mm->WashingIn()) continue;
      now.insert(mm);
      // Level 1 prey is not part of this rule. Arrivals from before the last stretch are already
      // in the set, so they are not picked up later when the time limit has passed.
      if (washing.count(mm) || mm->Level < 2 || played < sea->lateFrom + 0.05) continue;
      // The rival it was meant for: the best placed, the leader apart, that can swallow it.
      const Seen* meant = nullptr;
      // Starts at 1 to pass over the leader. The ranking holds names, not whirlpools, so each
      // place is matched by userName. The size must be strictly above the level: a Level 3 object
      // needs a rival larger than 3.
      for (size_t i = 1; i < ranking.size() && !meant; ++i)
        for (const Seen& s : before)
          if (s.who != player() && s.who->userName == ranking[i].name && !s.who->IsDead() &&
              s.scale > static_cast<float>(mm->Level))
            meant = &s;
      if (!meant) continue;  // none can: it washes in as before
      ++late;
      const Vec3 at = r.transform->Position();
      const float keep = sea->clearance + sea->clearancePerStep * meant->scale;
      const float d = std::hypot(at.x - meant->at.x, at.z - meant->at.z);
      EXPECT_GE(d, keep - 0.5f) << "still away from it";
      // With no free spot near it (the player's screen, other whirlpools) it washes in elsewhere.
      near += d <= keep + sea->nearRivalSlack + 0.5f;
    }
    washing = now;
  }
  EXPECT_GT(late, 3) << "bigger prey came back in the last stretch";
  // Three quarters in whole numbers, without division: of 8 late arrivals at least 6 must be near.
  EXPECT_GE(4 * near, 3 * late) << "mostly near the rival chasing the crown";
}

TEST_F(LivingSeaTest, TheOriginalRulesGiveTheMatchAsFirstDesigned) {
  // The switch, from a script line as from the command line.
  std::string why;
  ASSERT_TRUE(ScriptValues::Write("rules", "original", &why)) << why;
  EXPECT_FALSE(ScriptValues::Write("rules", "Original", &why)) << "the names are exact";
  // Also shows that the rejected write above left the earlier choice in place.
  ASSERT_TRUE(MatchRules::Get().original);
  StartMatch("Classic");
  EXPECT_EQ(player()->Levels, (std::vector<int>{8, 25, 55, 100, 170, 270, 400}));
  for (const Ref<GameObject>& g : gm()->AIList) {
    if (!g) continue;
    EXPECT_EQ(g->GetComponent<AiController>()->Levels, (std::vector<int>{4, 14, 35, 70, 130, 210, 320}));
  }
  EXPECT_EQ(Sea(), nullptr) << "the sea of 250 gets nothing added";
  EXPECT_FLOAT_EQ(Character::RespawnReach(4.f), 16.f);
  GameObject::Create("Autopilot")->AddComponent<Autopilot>();
  SkipCountdown();
  auto live = [] {
    std::set<const GameObject*> s;
    for (const SwallowableRecord& r : Swallowables::Current().Records()) s.insert(r.object);
    return s;
  };
  // The set shrinks with the match: each frame is compared with the one before, not with the
  // start. An object that vanished and came back would pass a check against the starting set, but
  // fails this one.
  std::set<const GameObject*> before = live(), gone;
  const size_t start = before.size();
  for (int frame = 0; frame < 60 * 50; ++frame) {
    StepFrames(1);
    std::set<const GameObject*> now = live();
    for (const GameObject* g : now) ASSERT_TRUE(before.count(g)) << "nothing new, nothing back";
    before = now;
  }
  // More than 40 objects must be gone. Adding to the smaller side avoids an unsigned subtraction
  // that would wrap round if the set had grown.
  EXPECT_LT(before.size() + 40, start) << "the sea empties as it is eaten";

  // And back: the tuned match's own tables and sea.
  ASSERT_TRUE(ScriptValues::Write("rules", "tuned", &why)) << why;
  StartMatch("Classic");
  EXPECT_EQ(player()->Levels, MatchRules::Tuned().playerLevels);
  EXPECT_GT(player()->Levels.size(), 7u) << "the tuned table goes past the original last step";
  EXPECT_NE(Sea(), nullptr);
}

TEST_F(LivingSeaTest, TheCatchUpTideFeedsTheBestPlacedChaserNeverTheLeaderAndOffTheScreen) {
  StartMatch("Classic");
  GameObject::Create("Autopilot")->AddComponent<Autopilot>();
  SkipCountdown();
  LivingSea* sea = Sea();
  ASSERT_NE(sea, nullptr);
  sea->startAfter = 1e9f;  // no wash-in and no help: every object coming in is the tide's
  sea->helpPlayer = false;
  // Close to the chaser, so that only the tide's own rule keeps its objects from other takers.
  sea->clearance = 6.f;
  sea->clearancePerStep = 0.5f;
  // The tide needs a large lead, and giving it to the player makes the rivals the likely chasers
  // from the first frame.
  player()->AddScore(120);  // a leader running away
  struct Seen {
    Character* who;
    Vec3 at;
    float scale;
    bool dead;
  };
  std::set<const MoveManager*> washing;
  std::vector<std::pair<const MoveManager*, Character*>> following;
  int seen = 0, followed = 0;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    std::vector<Seen> before;
    for (Character* c : Whirlpools()) before.push_back({c, c->transform->Position(), c->scale, c->IsDead()});
    const std::vector<GameManager::Ranking> ranking = gm()->GameRanking;
    const Mat4 screen = gm()->cam->gameObject->GetComponent<Camera>()->ViewProjection();
    StepFrames(1);
    std::set<const MoveManager*> now;
    for (const SwallowableRecord& r : Swallowables::Current().Records()) {
      auto* mm = r.object->GetComponent<MoveManager>();
      if (!mm->WashingIn()) continue;
      now.insert(mm);
      if (washing.count(mm)) continue;
      ++seen;
      const Vec3 at = r.transform->Position();
      // Returns a pointer into this frame's snapshot, or null when the ranked name has no
      // whirlpool in it.
      auto seenOf = [&](const std::string& name) -> const Seen* {
        for (const Seen& w : before)
          if (w.who->userName == name) return &w;
        return nullptr;
      };
      // The chaser: the best-placed whirlpool behind the leader that is in the sea.
      const Seen* chaser = nullptr;
      int behind = 0;
      // A dead runner-up is passed over and the next in rank takes its place: with scores 120, 40
      // (dead) and 25, the chaser is the third and the lead is measured as 95.
      for (size_t i = 1; i < ranking.size() && !chaser; ++i) {
        const Seen* w = seenOf(ranking[i].name);
        if (w && !w->dead) {
          chaser = w;
          behind = ranking[i].score;
        }
      }
      ASSERT_NE(chaser, nullptr);
      EXPECT_GE(ranking[0].score - behind, sea->catchUpGap) << "only behind a runaway leader";
      EXPECT_GT(ranking[0].score, sea->catchUpRatio * behind);
      // The player is held to a full step above the level, a rival to any size above it: for Level
      // 2 prey the player needs size 3, while a rival of 2.5 will do.
      const bool canTake = chaser->who->player ? chaser->scale >= mm->Level + 1.f : chaser->scale > mm->Level;
      EXPECT_TRUE(canTake) << "prey the chaser can swallow";
      const float mine = std::hypot(at.x - chaser->at.x, at.z - chaser->at.z);
      for (const Seen& w : before) {
        const float d = std::hypot(at.x - w.at.x, at.z - w.at.z);
        EXPECT_GE(d, sea->clearance + sea->clearancePerStep * w.scale - 0.5f) << "away from every whirlpool";
        // The clearance above holds for all whirlpools, but the race for the prey concerns those
        // that could take it. The chaser itself, the dead and the too small are skipped.
        if (w.who == chaser->who || w.dead || w.scale < mm->Level + 1.f) continue;
        const bool leader = w.who->userName == ranking[0].name;
        EXPECT_GE(d, mine + sea->rivalMargin - 0.5f)
            << (leader ? "never nearer the leader" : "nearer the chaser than any other taker");
      }
      Vec4 clip = screen * Vec4(at, 1.f);
      EXPECT_FALSE(clip.w > 0.f && std::fabs(clip.x / clip.w) <= 1.f && std::fabs(clip.y / clip.w) <= 1.f)
          << "off the player's screen";
      if (!chaser->who->player) following.emplace_back(mm, chaser->who);
    }
    washing = now;
    // While it drifts in, it heads for where its chaser is now.
    for (auto& [mm, who] : following) {
      if (!now.count(mm) || who->IsDead()) continue;
      const Vec3 p = who->transform->Position();
      EXPECT_LT(std::hypot(mm->cur_target.x - p.x, mm->cur_target.z - p.z), 0.5f) << "it follows its chaser";
      ++followed;
    }
  }
  EXPECT_GT(seen, 5) << "the tide came";
  EXPECT_GT(followed, 0);
  EXPECT_EQ(seen, sea->CaughtUp());

  // Level scores: no tide.
  sea->catchUpGap = 1 << 30;
  const int tide = sea->CaughtUp();
  StepSeconds(10.f);
  EXPECT_EQ(sea->CaughtUp(), tide);
}

TEST_F(LivingSeaTest, APlayerWithAnEmptyScreenGetsFoodFromJustOffItThatCrossesIt) {
  struct Case {
    const char* where;
    float x, z;
  };
  const Case cases[] = {
      {"in the middle", 0.f, 0.f},
      {"at the east edge", 96.f, 0.f},
      {"at the south edge", 0.f, -96.f},
      {"in the north-east corner", 96.f, 96.f},
  };
  for (const Case& c : cases) {
    // The old engine is destroyed before the new one is built. Assigning directly would construct
    // the second while the first still exists.
    engine.reset();
    engine = std::make_unique<Engine>();
    StartMatch("Single");
    SkipCountdown();
    StepFrames(2);  // the sea takes the map's objects into the pool
    LivingSea* sea = Sea();
    ASSERT_NE(sea, nullptr) << c.where;
    sea->startAfter = 1e9f;
    sea->catchUp = sea->helpPlayer = false;
    player()->AddScore(60);  // size 5
    const Vec3 p = player()->transform->Position();
    player()->transform->SetPosition({c.x, p.y, c.z});
    StepSeconds(2.f);  // the camera follows and settles
    // Gathered first, so that the records are not being walked while their objects are switched
    // off.
    std::vector<GameObject*> all;
    for (const SwallowableRecord& r : Swallowables::Current().Records()) all.push_back(r.object);
    for (GameObject* g : all) g->SetActive(false);  // an empty sea, its objects resting in the pool
    // Help is turned on once the sea is empty, so the wait measured from emptyFrom is not
    // shortened by time spent before.
    sea->helpPlayer = true;
    const MoveManager* help = nullptr;
    const double emptyFrom = engine->time.time;
    double cameAt = 0, shownAt = -1;
    // Ends as soon as the help is seen on screen, or after 8 s without it; shownAt then stays at
    // -1.
    for (int frame = 0; frame < 60 * 8 && shownAt < 0; ++frame) {
      Mat4 vp;
      ASSERT_TRUE(sight::FromCamera(vp));
      StepFrames(1);
      Vec2 on;
      for (const SwallowableRecord& r : Swallowables::Current().Records()) {
        auto* mm = r.object->GetComponent<MoveManager>();
        const Vec3 at = r.transform->Position();
        if (!help && mm->WashingIn()) {
          help = mm;
          cameAt = engine->time.time;
          EXPECT_FALSE(sight::OnScreen(vp, at, on)) << c.where << ": from just off the screen";
          EXPECT_LE(std::max(std::fabs(at.x), std::fabs(at.z)), sea->edgeTo + 1e-3f)
              << c.where << ": in the sea";
          // At size 5 the biggest object it can swallow is Level 4, and helpBelow is taken off
          // that.
          EXPECT_EQ(mm->Level, static_cast<int>(player()->scale) - 1 - sea->helpBelow)
              << c.where << ": a step below the biggest it can swallow, something to chase but no windfall";
        }
        if (mm == help && sight::OnScreen(vp, at, on)) shownAt = engine->time.time;
      }
    }
    ASSERT_NE(help, nullptr) << c.where << ": help came";
    EXPECT_LT(cameAt - emptyFrom, sea->helpAfter + 0.5) << c.where << ": soon after the screen emptied";
    // Needed beside the next check: with shownAt still at -1 the difference would be negative and
    // pass.
    EXPECT_GE(shownAt, 0.0) << c.where << ": it crosses the screen";
    EXPECT_LT(shownAt - cameAt, 1.5) << c.where << ": from just off it";
    EXPECT_EQ(sea->Helped(), 1) << c.where << ": one at a time";
  }
}

}  // namespace
