/*
 * Plays whole matches through the match fixture and checks what the director sets up, times, ranks
 * and shows. Most tests start a Classic or Single match, skip the countdown or set the state by
 * hand, then step time and read the menu texts, the ranking and the results rows. The ranking
 * links these parts: the player's row comes first, rivals follow in creation order, a live sort
 * reorders them, and the results are built from the final order. Single leaves it empty.
 */
#include <gtest/gtest.h>

#include <set>

#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/PlayerController.h"
#include "match_ui/MenuManager.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "profile/MapTable.h"
#include "support/MatchFixture.h"

using namespace tw;

namespace {

class GameManagerTest : public MatchFixture {
 protected:
  // Counts from the start of the audio log, so callers compare against an earlier count. A backend
  // without a log gives -1, which fails a check instead of passing as silence.
  int CountdownBeeps() const {
    auto* audio = dynamic_cast<HeadlessAudioBackend*>(&AudioBackend::Current());
    if (!audio) return -1;
    int n = 0;
    for (auto& p : audio->Plays()) n += p.clip == "Audio/Countdown";
    return n;
  }
  // Gives the rows in child order; without a director or a canvas the list is empty.
  std::vector<GameObject*> Rows() const {
    std::vector<GameObject*> rows;
    if (!gm() || !gm()->RankCanvas) return rows;
    for (Transform* t : gm()->RankCanvas->Children()) rows.push_back(t->gameObject);
    return rows;
  }
  // A missing child or Text yields "<missing>", so a changed row layout shows up as a failed
  // comparison and not as a null dereference.
  static std::string RowText(GameObject* row, const char* path) {
    GameObject* g = row->Find(path);
    Text* t = g ? g->GetComponent<Text>() : nullptr;
    return t ? t->GetText() : "<missing>";
  }
};

// A name stored longer than a typed one can be is shown cut, and the player is ranked under that cut.
TEST_F(GameManagerTest, AVeryLongStoredNameIsShownCutAndStillFindsThePlayer) {
  const std::string huge(100000, 'n');
  PreferenceStore::SetString("UserName", huge);
  // Has to come after the preference is written and before the match starts, so that the match
  // sees the long name.
  LocalData::GameInit();
  StartMatch("Classic");
  const std::string cut(LocalData::kUserNameLimit, 'n');
  EXPECT_EQ(player()->userName, cut);
  ASSERT_FALSE(gm()->GameRanking.empty());
  EXPECT_EQ(gm()->GameRanking[0].name, cut);
  EXPECT_EQ(menu()->PlayerName, cut);
  EXPECT_EQ(PreferenceStore::GetString("UserName", ""), huge) << "shown cut, not rewritten";
}

TEST_F(GameManagerTest, ClassicSetsUpEightRankedWhirlpoolsWithDistinctNamesPlayerFirst) {
  StartMatch("Classic");
  ASSERT_NE(gm(), nullptr);
  ASSERT_EQ(gm()->GameRanking.size(), 8u);
  EXPECT_EQ(gm()->GameRanking[0].name, "RizedAdaverovo");
  EXPECT_EQ(player()->userName, "RizedAdaverovo");
  std::set<std::string> names;
  for (auto& r : gm()->GameRanking) {
    names.insert(r.name);
    EXPECT_EQ(r.score, 0);
  }
  // A set drops duplicates, so a size of 8 means that no two rows share a name.
  EXPECT_EQ(names.size(), 8u);
  for (size_t i = 0; i < gm()->AIList.size(); ++i) {
    // Seven rivals plus the player make the eight rows; AIList slots from index 7 on stay empty.
    // The rival in slot i owns row i + 1 because row 0 is the player's.
    if (i < 7) {
      ASSERT_NE(gm()->AIList[i], nullptr);
      auto* ai = gm()->AIList[i]->GetComponent<AiController>();
      EXPECT_EQ(ai->userName, gm()->GameRanking[i + 1].name) << "rivals follow the player in creation order";
      EXPECT_GE(ai->interval, 0.1f);
      EXPECT_LE(ai->interval, 1.f);
      Vec3 p = gm()->AIList[i]->transform.Position();
      EXPECT_LE(std::fabs(p.x), 50.f);
      EXPECT_LE(std::fabs(p.z), 50.f);
    } else {
      EXPECT_EQ(gm()->AIList[i], nullptr);
    }
  }
  EXPECT_EQ(engine->FindGameObjectsWithTag("Case").size(), 3u);
  EXPECT_FALSE(gm()->start) << "nothing runs before the countdown ends";
}

// Rows are found by name, so a player named like a rival would share its row and its crown.
class RivalNamesTest : public GameManagerTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(RivalNamesTest, RivalsNeverShareThePlayersNameOrEachOthers) {
  LocalData::SetUserName("Finn");
  GameManager* director = MakeIdleDirector("Classic", false);
  LocalData::userName = "Finn";
  engine->random.Seed(GetParam());
  director->AIPrefab = Assets::GetTemplate("AI");
  // Two entries match the player once case and trailing spaces are ignored, and Eddy appears
  // twice. That leaves exactly seven usable names for seven rivals, so a single wrong pick breaks
  // the count.
  director->AiName = {"Finn", "finn ", "Eddy",   "Eddy",   "Pearl",
                      "Gulp", "Salty", "Marina", "Vortex", "Drizzle"};
  // The player's row must be there before CreateAi, as it would be in a match, and makes up the
  // eighth.
  director->GameRanking.emplace_back("Finn", 0);
  director->CreateAi();
  ASSERT_EQ(director->GameRanking.size(), 8u);
  // Two names count as the same if they differ only in case or trailing spaces. The cast to
  // unsigned char is needed because std::tolower is undefined for negative values.
  auto key = [](std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::set<std::string> names;
  for (const auto& row : director->GameRanking) names.insert(key(row.name));
  EXPECT_EQ(names.size(), 8u) << "eight rows, eight names, none of them the player's twice";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RivalNamesTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

TEST_F(GameManagerTest, SingleHasNoRivalsAndAnEmptyRanking) {
  StartMatch("Single");
  EXPECT_TRUE(gm()->GameRanking.empty());
  for (const Ref<GameObject>& g : gm()->AIList) EXPECT_EQ(g, nullptr);
  EXPECT_EQ(engine->FindGameObjectsWithTag("Case").size(), 3u) << "chests lie in both modes";
}

TEST_F(GameManagerTest, TheMapIsOneOfTheUnlockedOnes) {
  LocalData::UnlockMap(1);
  StartMatch("Single");
  EXPECT_EQ(gm()->mapNumber, 1);
  std::set<int> seen;
  LocalData::UnlockMap(map_table::kCount);
  // Twelve seeds give twelve draws; at least three different maps must turn up, so a fixed choice
  // fails. The set is sorted, so its first and last elements are the bounds of the range.
  for (uint64_t s = 1; s <= 12; ++s) {
    seed = s;
    StartMatch("Single");
    seen.insert(gm()->mapNumber);
  }
  EXPECT_GE(*seen.begin(), 1);
  EXPECT_LE(*seen.rbegin(), map_table::kCount);
  EXPECT_GE(seen.size(), 3u);
}

TEST_F(GameManagerTest, TheClockRunsAHundredAndTwentySecondsFromTheCountdownToTheResults) {
  StartMatch("Classic");
  SkipCountdown();
  ASSERT_TRUE(gm()->start);
  // Kept as a baseline: the last five seconds must add exactly five more beeps.
  int beepsAtStart = CountdownBeeps();
  EXPECT_EQ(beepsAtStart, 3) << "3, 2, 1";
  EXPECT_EQ(menu()->timerText->GetText(), "120s");
  StepSeconds(30.f);
  EXPECT_EQ(menu()->timerText->GetText(), "90s");
  EXPECT_FALSE(gm()->seconds30->gameObject->ActiveSelf());
  StepSeconds(60.f);  // 90.5 s
  EXPECT_EQ(menu()->timerText->GetText(), "30s");
  EXPECT_TRUE(gm()->seconds30->gameObject->ActiveSelf());
  StepSeconds(3.5f);  // 93.5 s: the notice shrank away from 93 s
  EXPECT_FALSE(gm()->seconds30->gameObject->ActiveSelf());
  // Remaining time is rounded up on screen: with 4.5 s left the text reads 00:05, and with 0.5 s
  // left the timer still reads 1s.
  StepSeconds(22.f);  // 115.5 s
  EXPECT_EQ(gm()->gameCountDownText->GetText(), "00:05");
  EXPECT_TRUE(gm()->gameCountDownText->gameObject->ActiveSelf());
  StepSeconds(4.f);  // 119.5 s
  EXPECT_EQ(gm()->gameCountDownText->GetText(), "00:01");
  EXPECT_EQ(menu()->timerText->GetText(), "1s");
  EXPECT_FALSE(gm()->gameOver);
  EXPECT_EQ(CountdownBeeps(), beepsAtStart + 5);
  StepSeconds(0.6f);  // 120.1 s
  EXPECT_TRUE(gm()->gameOver);
  EXPECT_EQ(menu()->timerText->GetText(), "0s");
  EXPECT_FALSE(gm()->gameCountDownText->gameObject->ActiveSelf());
  EXPECT_FALSE(menu()->gamePlay->gameObject->ActiveSelf());
  EXPECT_TRUE(menu()->gameOver->gameObject->ActiveSelf());
}

TEST_F(GameManagerTest, TheResultsRowsAreBuiltATenthOfASecondApartInFinalOrder) {
  StartMatch("Classic");
  // Scores set by the whirlpools themselves, then one live sort, without letting anyone hunt.
  gm()->AIList[1]->GetComponent<AiController>()->AddScore(40);
  gm()->AIList[4]->GetComponent<AiController>()->AddScore(12);
  player()->AddScore(20);
  // Running for a single hand-made Update sorts the rows as 40, 20, 12 and then the zeros, before
  // any rival can change a score.
  gm()->start = true;
  gm()->Update();
  gm()->GameOver();
  // A copy, so the rows built over the following frames are compared with the order at the moment
  // the match ended.
  auto order = gm()->GameRanking;
  StepFrames(1);
  EXPECT_EQ(Rows().size(), 1u);
  StepSeconds(0.1f);
  EXPECT_EQ(Rows().size(), 2u);
  // The first row appears after one frame and the other seven need 0.1 s each, so about 0.8 s in
  // total covers all eight.
  StepSeconds(0.7f);
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 8u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(RowText(rows[i], "Number"), std::to_string(i + 1));
    EXPECT_EQ(RowText(rows[i], "Content/Text"), order[i].name);
    EXPECT_EQ(RowText(rows[i], "Content/Pts"), std::to_string(order[i].score) + " pts")
        << "as the live ranking";
    // Only the player's own row has its Active child on, found by name, and only the first three
    // places show NumberImage.
    bool mine = order[i].name == LocalData::userName;
    EXPECT_EQ(rows[i]->Find("Active")->ActiveSelf(), mine);
    EXPECT_EQ(rows[i]->Find("NumberImage")->ActiveSelf(), i < 3);
  }
  EXPECT_EQ(order[0].score, 40);
  EXPECT_EQ(order[1].name, "RizedAdaverovo");
  EXPECT_EQ(rows[4]->Find("Number")->GetComponent<Text>()->fontSize, 40);
}

TEST_F(GameManagerTest, EqualScoresKeepTheirOrder) {
  StartMatch("Classic");
  SkipCountdown();
  std::vector<std::string> before;
  for (auto& r : gm()->GameRanking) before.push_back(r.name);
  // Rows 5 and 6 tie at 1 and must move to the front in that order, pushing the old first row to
  // index 2. A sort that is not stable could swap either group of equals.
  gm()->GameRanking[5].score = 1;
  gm()->GameRanking[6].score = 1;
  StepFrames(1);
  EXPECT_EQ(gm()->GameRanking[0].name, before[5]);
  EXPECT_EQ(gm()->GameRanking[1].name, before[6]);
  EXPECT_EQ(gm()->GameRanking[2].name, before[0]) << "the player stays first of the zeros";
}

TEST_F(GameManagerTest, TheSameSeedGivesTheSameMatch) {
  auto play = [&] {
    // The old engine is destroyed first; assigning the new one directly would construct it while
    // the old one still existed.
    engine.reset();  // a run of its own, from a fresh clock
    engine = std::make_unique<Engine>();
    StartMatch("Classic");
    SkipCountdown();
    StepSeconds(40.f);
    std::vector<std::pair<std::string, int>> out;
    for (auto& r : gm()->GameRanking) out.emplace_back(r.name, r.score);
    return out;
  };
  auto a = play();
  auto b = play();
  EXPECT_EQ(a, b);
  // Two matches in which nobody scores would also compare equal, so the total has to be above
  // zero.
  int total = 0;
  for (auto& [n, s] : a) total += s;
  EXPECT_GT(total, 0) << "rivals hunt and swallow";
}

TEST_F(GameManagerTest, SingleEndsWithThePlayersScoreOnTheResults) {
  StartMatch("Single");
  SkipCountdown();
  // Nine points are enough for the first step up, so the level text moves to 2 along with the
  // score.
  gm()->pc->AddScore(9);
  EXPECT_EQ(menu()->scoreText->GetText(), "9");
  EXPECT_EQ(menu()->levelText->GetText(), "2");
  gm()->GameOver();
  EXPECT_EQ(menu()->gameOverScoreText->GetText(), "9");
  // Longer than the eight Classic rows take to build, so rows that were merely late would be seen
  // here.
  StepSeconds(1.f);
  EXPECT_TRUE(Rows().empty());
}

}  // namespace
