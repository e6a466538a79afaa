// A whole Classic match played by the autopilot through the real touch input, watched frame by
// frame: swallowing, growth, the camera, rivals, duels, chests, the HUD and the clock.
#include <gtest/gtest.h>

#include <cmath>

#include "match/AiController.h"
#include "match/Autopilot.h"
#include "match/CameraController.h"
#include "match/GameManager.h"
#include "match/MatchRules.h"
#include "match/ObstacleController.h"
#include "match/PlayerController.h"
#include "match_ui/MatchCanvas.h"
#include "match_ui/MenuManager.h"
#include "platform/ui/Text.h"
#include "support/MatchFixture.h"

using namespace tw;

namespace {

// A seed whose match has the player swallowed once, as well as everything else.
constexpr uint64_t kSeed = 13;

// Flags that start true are cleared by the first frame that breaks their rule; those that start
// false are set by the first frame that shows the thing. A time of -1 means it has not happened
// yet.
struct MatchLog {
  int maxScale = 0;
  bool growthMatchesLevels = true;
  int playerDeaths = 0;
  bool deathPanelShownOnDeath = true;
  std::vector<float> deadSeconds;  // how long each death of the player lasted
  bool deathCountdownText = false;
  int rivalDeaths = 0;
  int swallowedObjects = 0;
  bool sawSelfRankOutsideTopThree = false;
  bool topRowsEndInPts = true;
  double gameOverAt = -1.0;
  double startAt = -1.0;
  std::vector<std::pair<std::string, int>> finalRanking;
  int chests = 0;
  int kills = 0;
  Vec3 cameraOffset{0.f};
  float cameraPitch = 0.f;
  float finalScale = 0.f;
};

// Play runs a whole match and gathers what it saw into a log, and the tests then judge the log.
// The checks thus stay out of the frame loop, and two runs can be compared.
class MatchRunTest : public MatchFixture {
 protected:
  // The size the player's threshold table gives a score (the match rules' table).
  static int ScaleFor(int score) {
    // The last threshold reached wins, so the table must ascend. With thresholds 8, 25 and 55, a
    // score of 30 passes two of them and gives size 4; below 8 the size stays 2.
    const std::vector<int>& levels = MatchRules::Get().playerLevels;
    int s = 2;
    for (size_t j = 0; j < levels.size(); ++j)
      if (score >= levels[j]) s = static_cast<int>(j) + 3;
    return s;
  }

  MatchLog Play() {
    // Each run gets a new engine and the same seed, set before the match starts, so nothing
    // carries over from an earlier run in the same test.
    engine.reset();
    engine = std::make_unique<Engine>();
    seed = kSeed;
    StartMatch("Classic");
    auto* pilot = GameObject::Create("Autopilot")->AddComponent<Autopilot>();
    (void)pilot;
    MatchLog log;
    bool wasDead = false;
    double diedAt = 0.0;
    std::vector<bool> rivalDead(7, false);
    GameObject* selfRank = menu()->SelfRank.Get();
    // 3 s of countdown, 120 s of match and 3 s more, which let the camera finish its last glide
    // before it is read.
    for (int frame = 0; frame < 60 * 126; ++frame) {
      StepFrames(1);
      PlayerController* pc = player();
      double t = engine->time.time;
      if (gm()->start && log.startAt < 0) log.startAt = t;
      if (gm()->gameOver && log.gameOverAt < 0) log.gameOverAt = t;
      log.maxScale = std::max(log.maxScale, static_cast<int>(pc->scale));
      // Checked in each frame, so even a growth that lags one frame behind the score clears the
      // flag.
      if (static_cast<int>(pc->scale) != ScaleFor(pc->score)) log.growthMatchesLevels = false;
      bool dead = pc->IsDead();
      if (dead && !wasDead) {
        ++log.playerDeaths;
        diedAt = t;
        // Looked at in the very frame the death is first seen, so a panel that opens later counts
        // as missing.
        if (!menu()->GameDie->ActiveSelf()) log.deathPanelShownOnDeath = false;
      }
      if (dead && menu()->GameDie->ActiveSelf()) {
        GameObject* cd = menu()->GameDie->Find("CountDown");
        Text* text = cd ? cd->GetComponent<Text>() : nullptr;
        // The panel shows whole seconds, rounded: 3.6 s left reads 4. One matching frame is enough
        // to set the flag.
        if (text && text->GetText() == std::to_string(static_cast<int>(std::lround(pc->countDown))))
          log.deathCountdownText = true;
      }
      // Recorded on the return to life, so a death still running when the loop ends leaves no
      // duration.
      if (!dead && wasDead) log.deadSeconds.push_back(static_cast<float>(t - diedAt));
      wasDead = dead;
      for (size_t i = 0; i < 7; ++i) {
        bool d = gm()->AIList[i]->CompareTag("Die");
        // A rival stays tagged for many frames, so only the change from alive to dead is counted.
        if (d && !rivalDead[i]) ++log.rivalDeaths;
        rivalDead[i] = d;
      }
      // Twice a second is enough for the HUD rows, and saves searching them in each frame.
      if (!gm()->gameOver && frame % 30 == 0) {
        // Ranks count from 1. Zero means the name was not found, and fails the test for a place
        // below third.
        int myRank = 0;
        for (size_t i = 0; i < gm()->GameRanking.size(); ++i)
          if (gm()->GameRanking[i].name == pc->userName) myRank = static_cast<int>(i) + 1;
        if (myRank > 3 && selfRank->ActiveSelf()) {
          GameObject* r = selfRank->Find("Rank");
          if (r && r->GetComponent<Text>()->GetText() == std::to_string(myRank))
            log.sawSelfRankOutsideTopThree = true;
        }
        for (const Ref<GameObject>& rowRef : menu()->RankList) {
          GameObject* row = rowRef.Get();
          const std::string& pts = row->Find("Points")->GetComponent<Text>()->GetText();
          // The length is tested first because the subtraction is unsigned: a shorter text would
          // wrap round and make substr throw.
          if (pts.size() < 4 || pts.substr(pts.size() - 4) != " pts") log.topRowsEndInPts = false;
        }
      }
    }
    for (GameObject* root : engine->Roots(engine->ActiveSceneId())) {
      std::vector<ObstacleController*> scatterers;
      root->GetComponentsInChildren<ObstacleController>(scatterers, true);
      // The search takes in inactive objects, as swallowed ones are switched off. Those that came
      // back to the sea are on layer 9 again, so this counts what is still out at the end, not all
      // that was ever eaten.
      for (ObstacleController* oc : scatterers)
        for (Transform* t : oc->transform->Children())
          if (t->gameObject->Layer() == 10 && !t->gameObject->ActiveSelf() &&
              t->gameObject->CompareTag("Untagged"))
            ++log.swallowedObjects;
    }
    for (auto& r : gm()->GameRanking) log.finalRanking.emplace_back(r.name, r.score);
    log.chests = menu()->GetCaseNum;
    log.kills = gm()->KillNum;
    CameraController* cam = gm()->cam.Get();
    log.cameraOffset = cam->_offset;
    log.cameraPitch = cam->transform->EulerAngles().x;
    log.finalScale = player()->scale;
    return log;
  }
};

TEST_F(MatchRunTest, AnAutopilotMatchShowsEveryPartOfTheGame) {
  MatchLog log = Play();

  EXPECT_NEAR(log.startAt, 3.0, 0.05) << "the match starts after 3, 2, 1";
  EXPECT_NEAR(log.gameOverAt - log.startAt, 120.0, 0.05);

  EXPECT_GT(log.swallowedObjects, 20) << "swallowed objects end deactivated on layer 10";
  EXPECT_TRUE(log.growthMatchesLevels) << "the size always follows the score thresholds";
  EXPECT_GE(log.maxScale, 4);

  // Once the last glide settled, the camera holds the offset and pitch of the player's size.
  Vec3 want = CameraController::TargetOffset(log.finalScale, 0.f);
  EXPECT_NEAR(log.cameraOffset.y, want.y, 0.01f);
  EXPECT_NEAR(log.cameraOffset.z, want.z, 0.01f);
  EXPECT_NEAR(log.cameraPitch, CameraController::TargetPitch(log.finalScale), 0.05f);

  int rivalScore = 0;
  for (auto& [name, score] : log.finalRanking)
    if (name != "RizedAdaverovo") rivalScore += score;
  EXPECT_GT(rivalScore, 0) << "rivals hunt and swallow";
  EXPECT_GT(log.rivalDeaths, 0) << "duels happen";
  EXPECT_GT(log.kills, 0);
  EXPECT_GT(log.chests, 0) << "a swallowed chest counts";

  EXPECT_TRUE(log.topRowsEndInPts);
  // Fatal, because without a death the panel flag would keep its starting value and the loop over
  // durations would have nothing to check.
  ASSERT_GT(log.playerDeaths, 0) << "this seed has the player swallowed at least once";
  EXPECT_TRUE(log.deathPanelShownOnDeath);
  EXPECT_TRUE(log.deathCountdownText);
  for (float s : log.deadSeconds) EXPECT_NEAR(s, 4.f, 0.05f) << "back 4 s later";
}

TEST_F(MatchRunTest, TheSameSeedGivesTheSameFinalRanking) {
  MatchLog a = Play();
  MatchLog b = Play();
  // Compares names and scores in order, so a swap between two rivals with equal scores also fails.
  EXPECT_EQ(a.finalRanking, b.finalRanking);
}

}  // namespace

namespace {
TEST_F(MatchRunTest, ABiggerRivalOnThePlayerSwallowsIt) {
  StartMatch("Classic");
  SkipCountdown();
  auto* rival = gm()->AIList[0]->GetComponent<AiController>();
  // The player has no points yet and so is size 2, which makes the rival clearly the bigger one.
  rival->AddScore(30);  // size 4
  rival->transform->SetPosition(player()->transform->Position());
  // The position was set directly, so the physics needs a few steps to report the contact.
  StepFrames(3);
  EXPECT_TRUE(player()->IsDead());
  EXPECT_TRUE(menu()->GameDie->ActiveSelf());
  // The 30 points given above plus 15 for the duel, gained once although the two stay in contact.
  EXPECT_EQ(rival->score, 45);
}
}  // namespace
