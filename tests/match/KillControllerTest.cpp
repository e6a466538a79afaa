#include <gtest/gtest.h>

#include <cmath>

#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/KillController.h"
#include "match/PlayerController.h"
#include "match_ui/MenuManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"
#include "support/MatchFixture.h"

using namespace tw;

namespace {

// Duels between the real whirlpool templates of a Classic match. The whirlpools are parked apart,
// away from the map's objects, so only the pair a test brings together can meet.
class KillControllerTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    StartMatch("Classic");
    ASSERT_NE(player(), nullptr);
    for (int i = 0; i < 7; ++i) {
      ASSERT_NE(gm()->AIList[i], nullptr);
      Park(gm()->AIList[i].Get(), {-100.f + 8.f * i, 0.f, -107.f});
    }
    Park(player()->gameObject, kArena);
    StepFrames(2);
  }

  AiController* Rival(int i) const { return gm()->AIList[i]->GetComponent<AiController>(); }

  static void Park(GameObject* go, Vec3 at) {
    at.y = go->transform.Position().y;
    go->transform.SetPosition(at);
  }
  static void Resize(Character* c, float scale) {
    c->scale = c->radius = scale;
    c->RefreshScale();
  }
  // Puts `b` on top of `a` and lets a few physics steps report the meeting.
  void Meet(Character* a, Character* b) {
    Park(b->gameObject, a->transform->Position());
    StepFrames(3);
  }
  // How far a whirlpool's swallowing trigger reaches, and half its body's width.
  static float Reach(Character* c) {
    return c->gameObject->Find("KillTrigger")->GetComponent<SphereCollider>()->Radius();
  }
  static float HalfBody(Character* c) {
    return c->gameObject->Find("Body")->GetComponent<BoxCollider>()->Size().x / 2.f;
  }
  int KillNotices() const {
    int n = 0;
    for (Transform* t : player()->playerCanvas->Children()) n += t->gameObject->name == "KillTips";
    return n;
  }

  // A corner of the sea (which ends at ±110), beyond where objects and chests are scattered.
  static constexpr Vec3 kArena{105.f, 0.f, 105.f};
};

struct DuelCase {
  const char* name;
  bool withPlayer;  // the player (first) meets rival 0, else rival 0 (first) meets rival 1
  float first, second;
  int winner;  // 0 nobody, 1 the first, 2 the second
};

class DuelTest : public KillControllerTest, public ::testing::WithParamInterface<DuelCase> {};

TEST_P(DuelTest, EachMeetingHasOneOutcome) {
  const DuelCase& c = GetParam();
  Character* first = c.withPlayer ? static_cast<Character*>(player()) : Rival(0);
  Character* second = c.withPlayer ? Rival(0) : Rival(1);
  if (!c.withPlayer) Park(first->gameObject, {-kArena.x, 0.f, kArena.z});
  Resize(first, c.first);
  Resize(second, c.second);
  StepFrames(1);
  const int firstScore = first->score, secondScore = second->score;

  Meet(first, second);

  EXPECT_EQ(first->IsDead(), c.winner == 2);
  EXPECT_EQ(second->IsDead(), c.winner == 1);
  EXPECT_EQ(first->score, firstScore + (c.winner == 1 ? KillController::kDuelScore : 0))
      << "the gain comes once";
  EXPECT_EQ(second->score, secondScore + (c.winner == 2 ? KillController::kDuelScore : 0));
  const bool playerWon = c.withPlayer && c.winner == 1;
  const bool playerLost = c.withPlayer && c.winner == 2;
  EXPECT_EQ(gm()->KillNum, playerWon ? 1 : 0);
  EXPECT_EQ(KillNotices(), playerWon ? 1 : 0);
  EXPECT_EQ(menu()->GameDie->ActiveSelf(), playerLost) << "the death panel is the player's own";

  StepFrames(3);  // still touching: no second outcome
  EXPECT_EQ(first->score + second->score,
            firstScore + secondScore + (c.winner ? KillController::kDuelScore : 0));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DuelTest,
                         ::testing::Values(DuelCase{"PlayerBigger", true, 3.f, 2.f, 1},
                                           DuelCase{"PlayerSmaller", true, 2.f, 4.f, 2},
                                           DuelCase{"PlayerEqual", true, 3.f, 3.f, 0},
                                           DuelCase{"RivalsFirstBigger", false, 4.f, 3.f, 1},
                                           DuelCase{"RivalsSecondBigger", false, 2.f, 3.f, 2},
                                           DuelCase{"RivalsEqual", false, 2.f, 2.f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KillControllerTest, TheKillNoticeRisesAndIsGoneAfterTwoSeconds) {
  Resize(player(), 3.f);
  Meet(player(), Rival(0));
  ASSERT_EQ(KillNotices(), 1);
  Transform* notice = nullptr;
  for (Transform* t : player()->playerCanvas->Children())
    if (t->gameObject->name == "KillTips") notice = t;
  StepSeconds(1.f);
  ASSERT_EQ(KillNotices(), 1);
  EXPECT_GT(notice->LocalPosition().y, 0.f);
  EXPECT_LT(notice->LocalPosition().y, 140.f);
  EXPECT_NEAR(notice->LocalPosition().x, 0.f, 1e-3f);
  StepSeconds(1.1f);
  EXPECT_EQ(KillNotices(), 0);
}

TEST_F(KillControllerTest, TheDuelGainShowsThePlayersPopUpAndCanLiftItsSize) {
  player()->score = player()->Levels[0] - 10;  // 15 more passes the first threshold
  Resize(player(), 2.5f);                      // bigger than the rival, and step 3 is still ahead
  Meet(player(), Rival(0));
  EXPECT_EQ(player()->scale, 3.f);
  EXPECT_TRUE(player()->sizeUp);
  bool popUp = false;
  for (Transform* t : player()->playerCanvas->Children())
    if (t->gameObject->name == "ScoreTips" && t->gameObject->ActiveSelf())
      if (auto* text = t->gameObject->GetComponentInChildren<Text>(true)) popUp |= text->GetText() == "+ 15";
  EXPECT_TRUE(popUp);
}

// The whirlpools already touch at equal sizes, with only the player's reach on the rival's body; then
// the rival grows and its own trigger alone meets the player's body: still one outcome.
TEST_F(KillControllerTest, ARivalsTriggerAloneSwallowsThePlayerOnce) {
  AiController* rival = Rival(0);
  const float playerTouches = Reach(player()) + HalfBody(rival);
  const float rivalTouches = Reach(rival) + HalfBody(player());
  ASSERT_LT(rivalTouches, playerTouches) << "the player's reach is the longer one in this content";
  const float gap = (playerTouches + rivalTouches) / 2.f;
  Park(rival->gameObject, player()->transform->Position() + Vec3(gap, 0.f, 0.f));
  StepFrames(3);
  ASSERT_FALSE(player()->IsDead());
  ASSERT_FALSE(rival->IsDead());
  Resize(rival, 3.f);
  StepFrames(3);
  ASSERT_GT(Reach(rival) + HalfBody(player()), gap) << "grown, the rival's trigger reaches the player";
  EXPECT_TRUE(player()->IsDead());
  EXPECT_FALSE(rival->IsDead());
  EXPECT_EQ(rival->score, KillController::kDuelScore);
  EXPECT_EQ(player()->score, 0);
  EXPECT_EQ(gm()->KillNum, 0);
  EXPECT_EQ(KillNotices(), 0);
  EXPECT_TRUE(menu()->GameDie->ActiveSelf()) << "the player sees the death panel however it was swallowed";
}

// A slow approach: only the player's longer reach touches the bigger rival's body, so the player's
// own trigger sees the meeting first and the next frame hides the player's body and trigger. The
// rival still gains its 15, once, and the death panel names it.
TEST_F(KillControllerTest, ABiggerRivalSeenFirstByThePlayersTriggerGainsOnce) {
  AiController* rival = Rival(0);
  Resize(rival, 3.f);
  StepFrames(1);
  const float playerTouches = Reach(player()) + HalfBody(rival);
  const float rivalTouches = Reach(rival) + HalfBody(player());
  ASSERT_LT(rivalTouches, playerTouches) << "the player's reach is the longer one in this content";
  const Vec3 home = player()->transform->Position();
  Park(rival->gameObject, home + Vec3((playerTouches + rivalTouches) / 2.f, 0.f, 0.f));
  StepFrames(3);
  ASSERT_TRUE(player()->IsDead());
  EXPECT_EQ(rival->score, KillController::kDuelScore);
  EXPECT_TRUE(menu()->GameDie->ActiveSelf());
  GameObject* killer = menu()->GameDie->Find("Killer");
  ASSERT_NE(killer, nullptr);
  EXPECT_TRUE(killer->ActiveSelf());
  EXPECT_EQ(killer->GetComponent<Text>()->GetText(), "by " + rival->userName);
  Park(rival->gameObject, home);  // closing in on the hidden player changes nothing
  StepFrames(3);
  EXPECT_EQ(rival->score, KillController::kDuelScore);
  EXPECT_EQ(player()->score, 0);
}

// The loser sits out four seconds, keeps its score and size, and can be swallowed again once back.
TEST_F(KillControllerTest, ASwallowedRivalComesBackAfterFourSecondsAsItWas) {
  SkipCountdown();
  Park(player()->gameObject, kArena);
  AiController* rival = Rival(0);
  rival->score = 7;
  Resize(player(), 4.f);
  Resize(rival, 3.f);
  StepFrames(1);
  Meet(player(), rival);
  ASSERT_TRUE(rival->IsDead());
  StepSeconds(3.8f);
  EXPECT_TRUE(rival->IsDead());
  EXPECT_FALSE(rival->playerBox->gameObject->ActiveSelf());
  StepSeconds(0.3f);
  ASSERT_FALSE(rival->IsDead());
  EXPECT_TRUE(rival->playerBox->gameObject->ActiveSelf());
  EXPECT_EQ(rival->score, 7);
  EXPECT_EQ(rival->scale, 3.f);
  Vec3 back = rival->transform->Position();
  EXPECT_LE(std::fabs(back.x), 100.f + 1.f);  // it has hunted for a frame or two since
  EXPECT_LE(std::fabs(back.z), 100.f + 1.f);

  const int before = player()->score;
  Meet(player(), rival);
  EXPECT_TRUE(rival->IsDead());
  EXPECT_EQ(player()->score, before + KillController::kDuelScore);
  EXPECT_EQ(gm()->KillNum, 2);
}

}  // namespace
