// The match tells its screen what happened through MatchScreen, whichever screen listens; with no
// screen, or with one that is gone, it plays on to the same end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/KillController.h"
#include "match/MatchScreen.h"
#include "match/PlayerController.h"
#include "match_ui/MenuManager.h"
#include "platform/app/ScriptValues.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "support/MatchFixture.h"

using namespace tw;

namespace {

// A screen that writes down what it is told.
class RecordingScreen : public MatchScreen {
 public:
  std::vector<std::string> told;
  std::vector<int> clock;

  void ShowClock(int seconds) override {
    clock.push_back(seconds);
    if (seconds == 0) told.push_back("clock 0");
  }
  void ShowScore(int score) override { told.push_back("score " + std::to_string(score)); }
  void ShowLevel(float level) override { told.push_back("level " + std::to_string(static_cast<int>(level))); }
  void ShowDeath(const std::string& killer) override { told.push_back("death " + killer); }
  void HideDeath() override { told.push_back("back"); }
  void GetCase() override {
    told.push_back("chest");
    ++_cases;
  }
  void EndMatchNotices() override { told.push_back("notices off"); }
  void ShowResults() override { told.push_back("results"); }
  void OverGold() override { told.push_back("pay"); }
  void ShowFinalScore(int score) override { told.push_back("final " + std::to_string(score)); }
  void RewardAnimation() override { told.push_back("reward"); }
  void ShowOwnResultRow(Text* name, Text* points) override {
    told.push_back(name && points && name->GetText() == LocalData::userName ? "own row" : "own row?");
  }
  int CasesFound() const override { return _cases; }

  // What was told from entry `from` on.
  std::vector<std::string> Since(size_t from) const {
    return {told.begin() + static_cast<long>(std::min(from, told.size())), told.end()};
  }

 private:
  int _cases = 0;
};

class MatchScreenTest : public MatchFixture {
 protected:
  static constexpr Vec3 kCorner{105.f, 0.f, 105.f};  // away from the scattered objects

  // A match in `mode` whose director tells a recorder instead of the match screen, with the rivals
  // taken out of play and the player alone in a corner.
  RecordingScreen* StartTellingARecorder(const std::string& mode) {
    StartMatch(mode);
    auto* recorder = GameObject::Create("Recorder")->AddComponent<RecordingScreen>();
    gm()->ui = recorder;
    for (const Ref<GameObject>& rival : gm()->AIList)
      if (rival) rival->SetActive(false);
    Park(player()->gameObject, kCorner);
    return recorder;
  }
  static void Park(GameObject* go, Vec3 at) {
    at.y = go->transform.Position().y;
    go->transform.SetPosition(at);
  }
  // Moves a chest onto the player and lets it be swallowed; the chest, or null when there is none.
  GameObject* FeedAChest() {
    auto chests = engine->FindGameObjectsWithTag("Case");
    if (chests.empty()) return nullptr;
    Park(chests[0], player()->transform->Position());
    StepSeconds(1.f);
    return chests[0];
  }
  // A rival one size step bigger swallows the player.
  void SwallowThePlayer(AiController* rival) {
    rival->scale = rival->radius = player()->scale + 1.f;
    rival->RefreshScale();
    ASSERT_TRUE(KillController::Settle(*rival, *player()));
  }
};

TEST_F(MatchScreenTest, TheDirectorTellsWhicheverScreenListensAsThingsHappen) {
  RecordingScreen* screen = StartTellingARecorder("Classic");
  SkipCountdown();
  ASSERT_TRUE(gm()->start);
  ASSERT_FALSE(screen->clock.empty());
  EXPECT_EQ(screen->clock.front(), 120);

  AiController* rival = gm()->AIList[0]->GetComponent<AiController>();
  SwallowThePlayer(rival);
  EXPECT_EQ(screen->Since(0), std::vector<std::string>{"death " + rival->userName});
  StepSeconds(4.1f);
  ASSERT_FALSE(player()->IsDead());
  EXPECT_EQ(screen->Since(1), std::vector<std::string>{"back"}) << "told when the player comes back";

  player()->AddScore(9);
  ASSERT_NE(FeedAChest(), nullptr);
  EXPECT_EQ(screen->Since(2), std::vector<std::string>{"chest"}) << "no score or level in the Classic mode";
  EXPECT_NE(ScriptValues::Read("match").find("chests=1"), std::string::npos) << "counted by the screen";

  while (!gm()->gameOver && engine->time.time < 130.0) StepFrames(1);
  ASSERT_TRUE(gm()->gameOver);
  EXPECT_EQ(screen->Since(3), (std::vector<std::string>{"back", "notices off", "results", "pay", "clock 0"}))
      << "the end in the order the screen must show it";
  std::vector<int> seconds;
  for (int s = 120; s >= 0; --s) seconds.push_back(s);
  EXPECT_EQ(screen->clock, seconds) << "every second once, down to the buzzer";
  StepSeconds(1.f);
  EXPECT_EQ(screen->Since(8), std::vector<std::string>{"own row"}) << "the player's results row, once";

  // The match screen is still there but nobody told it anything.
  EXPECT_EQ(menu()->timerText->GetText(), "120s");
  EXPECT_EQ(menu()->GetCaseNum, 0);
  EXPECT_FALSE(menu()->gameOver->gameObject->ActiveSelf());
}

TEST_F(MatchScreenTest, TheSingleModeTellsScoreLevelAndTheFinalScore) {
  RecordingScreen* screen = StartTellingARecorder("Single");
  SkipCountdown();
  const size_t before = screen->told.size();
  player()->AddScore(9);  // past the first threshold: size 3, level 2
  EXPECT_EQ(screen->Since(before), (std::vector<std::string>{"level 2", "score 9"}));
  gm()->GameOver();
  EXPECT_EQ(screen->Since(before + 2),
            (std::vector<std::string>{"back", "notices off", "results", "final 9", "reward"}));
}

// A seeded Classic match with the player standing still, to its end, with the screen listening, with
// no screen listening from the start, and with the screen gone ten seconds into the match.
TEST_F(MatchScreenTest, WithoutAScreenTheMatchPlaysToTheSameEnd) {
  enum class Screen { Listens, NoneListens, GoneMidMatch };
  struct Result {
    std::vector<std::pair<std::string, int>> ranking;
    int kills = 0;
    bool over = false;
    bool operator==(const Result&) const = default;
  };
  auto play = [&](Screen screen) {
    engine.reset();
    engine = std::make_unique<Engine>();
    StartMatch("Classic");
    if (screen == Screen::NoneListens) gm()->ui.Reset();
    SkipCountdown();
    StepSeconds(10.f);
    if (screen == Screen::GoneMidMatch) {
      Destroy(engine->FindObject("Canvas"));
      StepFrames(1);
      EXPECT_FALSE(gm()->ui) << "a screen that is gone reads as empty";
      EXPECT_FALSE(MenuManager::UI);
      EXPECT_FALSE(gm()->RankCanvas);
      EXPECT_FALSE(gm()->seconds30);
      EXPECT_FALSE(player()->playerCanvas);
      EXPECT_FALSE(player()->touch);
    }
    while (!gm()->gameOver && engine->time.time < 130.0) StepFrames(1);
    StepSeconds(1.f);  // the results rows
    Result r;
    for (auto& row : gm()->GameRanking) r.ranking.emplace_back(row.name, row.score);
    r.kills = gm()->KillNum;
    r.over = gm()->gameOver;
    return r;
  };
  const Result listened = play(Screen::Listens);
  ASSERT_TRUE(listened.over);
  int total = 0;
  for (auto& entry : listened.ranking) total += entry.second;
  ASSERT_GT(total, 0) << "the rivals hunt, so the ranking has something to compare";
  for (Screen s : {Screen::NoneListens, Screen::GoneMidMatch}) {
    SCOPED_TRACE(s == Screen::NoneListens ? "no screen listening" : "screen gone mid-match");
    const Result r = play(s);
    EXPECT_TRUE(r.over);
    EXPECT_EQ(r.ranking, listened.ranking);
    EXPECT_EQ(r.kills, listened.kills);
  }
}

// Everything the match would tell still happens to the match itself with its screen gone.
TEST_F(MatchScreenTest, AMatchWhoseScreenIsGoneStillDiesComesBackAndEnds) {
  StartMatch("Classic");
  for (const Ref<GameObject>& rival : gm()->AIList)
    if (rival) rival->SetActive(false);
  Park(player()->gameObject, kCorner);
  SkipCountdown();
  Destroy(engine->FindObject("Canvas"));
  StepFrames(1);
  ASSERT_FALSE(gm()->ui);

  player()->AddScore(9);  // a pop-up and a growth notice with nowhere to show
  EXPECT_EQ(player()->score, 9);
  SwallowThePlayer(gm()->AIList[0]->GetComponent<AiController>());
  StepFrames(1);
  EXPECT_TRUE(player()->IsDead());
  StepSeconds(4.1f);
  EXPECT_FALSE(player()->IsDead()) << "back after four seconds";
  GameObject* chest = FeedAChest();
  ASSERT_NE(chest, nullptr);
  EXPECT_FALSE(chest->ActiveSelf()) << "swallowed";
  EXPECT_NE(ScriptValues::Read("match").find("chests=0"), std::string::npos) << "no screen counts chests";
  gm()->GameOver();
  StepSeconds(1.f);
  EXPECT_TRUE(gm()->gameOver);
  EXPECT_EQ(gm()->nowRank, static_cast<int>(gm()->GameRanking.size())) << "every row was due, none built";
}

}  // namespace
