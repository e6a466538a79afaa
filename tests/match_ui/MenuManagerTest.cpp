/*
 * Tests the match screen by itself, on a blank scene with a manager and a player that is not in
 * play. Build sets the mode, loads the scene and wires screen, manager and player together, so it
 * must come before anything that reads gm, pc, menu or refs. Tests then call the screen or tap its
 * buttons, step frames, and read texts, sounds, the stored profile and the scene loaded next.
 * Profile, preferences, language and audio backend are global, so SetUp gives the profile, store
 * and backend a fresh start and TearDown resets the language and closes the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "art/ArtLibrary.h"
#include "match/GameManager.h"
#include "match/MatchScreen.h"
#include "match/PlayerController.h"
#include "match_ui/MatchCanvas.h"
#include "match_ui/MenuManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/device/Localization.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"
#include "support/KillAtEveryWrite.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

// A match screen over a director with a bare player, without map, rivals or camera.
class MenuManagerTest : public SceneFixture {
 protected:
  // The store is opened in the test's own data folder before the profile is reset and loaded, so
  // profile writes land there.
  void SetUp() override {
    SceneFixture::SetUp();
    AudioBackend::SetCurrent(nullptr);
    PreferenceStore::Open(dataDir / "prefs.db");
    LocalData::ResetToInitialValues();
    LocalData::GameInit();
    art::RegisterSounds();
    // Stand-ins for the scenes the screen leaves to, unless the game's own are registered.
    for (const char* name : {"Home", "Main"})
      if (!Engine::HasScene(name)) Engine::RegisterScene(name, [] {});
    Engine::RegisterScene(kBlankScene, [] {});
    // Every scene that replaced the screen's, in order (the game's own may chain into another).
    engine->onFrameEnd = [this] {
      // Runs at the end of a frame, so after a tap that changes the scene a test has to step once
      // before Loaded can be true.
      if (engine->ActiveSceneId() == _lastSceneId) return;
      _lastSceneId = engine->ActiveSceneId();
      _scenesAfterBuild.push_back(engine->ActiveSceneName());
    };
  }
  // The scene ends while the store is still open, and the language is reset before the store
  // closes.
  void TearDown() override {
    SceneFixture::TearDown();
    LocalData::SetLanguageIsChinese(false);
    PreferenceStore::Close();
  }

  // The mode is set first because the screen takes its panels by it. A test may build several
  // screens: the audio manager is made only if there is none yet, and the scene record is cleared
  // after the blank scene has loaded, so that this load does not count as the screen leaving.
  void Build(const std::string& mode) {
    LocalData::SetGameMode(mode);
    if (!AudioManager::instance) AudioManager::Create();
    engine->LoadSceneNow(kBlankScene);  // a clean scene for each screen
    _lastSceneId = engine->ActiveSceneId();
    _scenesAfterBuild.clear();
    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    refs = BuildMatchCanvas();
    menu = refs.menu;
    pc = GameObject::Create("Player")->AddComponent<PlayerController>();
    pc->userName = LocalData::userName;
    pc->touch = refs.knob;
    gm->pc = pc;
  }

  GameObject* At(const std::string& path) const { return refs.canvas->Find(path); }
  // Gives "<missing>" for an absent object or component, so a wrong path can be told from a text
  // that is empty.
  std::string TextAt(const std::string& path) const {
    GameObject* go = At(path);
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->GetText() : "<missing>";
  }
  static std::string TextOf(GameObject* row, const char* child) {
    GameObject* go = row ? row->Find(child) : nullptr;
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->GetText() : "<missing>";
  }
  int Plays(const std::string& clip) const {
    auto* audio = dynamic_cast<HeadlessAudioBackend*>(&AudioBackend::Current());
    int n = 0;
    if (audio)
      for (auto& p : audio->Plays()) n += p.clip == clip;
    return n;
  }
  std::vector<double> PlayTimes(const std::string& clip) const {
    std::vector<double> out;
    if (auto* audio = dynamic_cast<HeadlessAudioBackend*>(&AudioBackend::Current()))
      for (auto& p : audio->Plays())
        if (p.clip == clip) out.push_back(p.atTime);
    return out;
  }
  // The screen's scene was replaced by `scene`.
  bool Loaded(const std::string& scene) const {
    return !_scenesAfterBuild.empty() && _scenesAfterBuild.front() == scene;
  }
  // "+ 87" with the prefix "+ " gives 87; a text without the prefix gives -1, so the range checks
  // also fail on a missing sign. With an empty prefix the text must start with a number, or stoi
  // throws.
  static int Number(const std::string& s, const std::string& prefix) {
    if (s.rfind(prefix, 0) != 0) return -1;
    return std::stoi(s.substr(prefix.size()));
  }
  // Steps until the chest page is open and its claim block has popped in.
  void OpenChestPage() {
    // Sets the chest count directly instead of going through GetCase. A failed assertion in here
    // ends this helper and not the calling test.
    menu->GetCaseNum = 1;
    menu->ContinueButton();
    StepFrames(1);
    ASSERT_TRUE(TapPath(*engine, "Canvas/CasePage/Closed/CaseBox"));
    StepSeconds(1.f);
  }

  GameManager* gm = nullptr;
  PlayerController* pc = nullptr;
  MenuManager* menu = nullptr;
  MatchCanvasRefs refs;

 private:
  static constexpr const char* kBlankScene = "MenuManagerTest";
  int _lastSceneId = 0;
  std::vector<std::string> _scenesAfterBuild;
};

TEST_F(MenuManagerTest, CountsThreeTwoOneASecondApartThenStartsTheMatch) {
  Build("Classic");
  EXPECT_EQ(MenuManager::UI.Get(), menu);
  EXPECT_EQ(gm->ui.Get(), menu);
  EXPECT_EQ(TextAt("ClassicMode/GamePlay/Timer/Content"), "120s");
  EXPECT_EQ(LogCount("MenuManager:"), 0) << "every part of the layout is where the screen looks";

  // The digit on display at each frame and when it changed.
  std::vector<std::pair<std::string, double>> shown{{TextAt("CountDown/CountDownText"), 0.0}};
  double startedAt = -1.0;
  // Runs half a second past the start at 3 seconds, so a further text after the 1 would be caught
  // as a fourth entry.
  while (engine->time.time < 3.5) {
    StepFrames(1);
    EXPECT_EQ(TextAt("CountDown/CountDownShadow"), TextAt("CountDown/CountDownText"));
    std::string now = TextAt("CountDown/CountDownText");
    if (now != shown.back().first) shown.emplace_back(now, engine->time.time);
    // A negative time means not started yet, so the first frame with the flag set is the one
    // recorded.
    if (startedAt < 0 && gm->start) {
      startedAt = engine->time.time;
      EXPECT_FALSE(At("CountDown")->ActiveSelf()) << "the countdown panel goes with the start";
    }
  }
  ASSERT_EQ(shown.size(), 3u) << "no further text follows the 1";
  const char* digits[3] = {"3", "2", "1"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(shown[i].first, digits[i]);
    // Digit i is due at i seconds and may be off by one frame, about 0.017 seconds.
    EXPECT_NEAR(shown[i].second, static_cast<double>(i), 1.0 / 60 + 1e-6);
  }
  EXPECT_NEAR(startedAt, 3.0, 1.0 / 60 + 1e-6);

  std::vector<double> beeps = PlayTimes("Audio/Countdown");
  ASSERT_EQ(beeps.size(), 3u);
  EXPECT_NEAR(beeps[1] - beeps[0], 1.0, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(beeps[2] - beeps[1], 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(MenuManagerTest, SingleModeTakesItsOwnPanelsAndLeavesTheRankingAlone) {
  Build("Single");
  EXPECT_TRUE(At("SingleMode")->ActiveSelf());
  EXPECT_FALSE(At("ClassicMode")->ActiveSelf());
  EXPECT_EQ(menu->scoreText, At("SingleMode/GamePlay/Score/ScoreText")->GetComponent<Text>());
  EXPECT_EQ(menu->levelText, At("SingleMode/GamePlay/Score/LevelText")->GetComponent<Text>());
  EXPECT_EQ(menu->gameOverScoreText, At("SingleMode/GameOver/TimeOut/TitleBg/Score")->GetComponent<Text>());
  // An entry is put into the ranking so that the empty row shows the mode at work and not just a
  // lack of data.
  gm->GameRanking.emplace_back(LocalData::userName, 37);
  StepFrames(2);
  EXPECT_EQ(TextOf(menu->RankList[0].Get(), "Points"), "");
  EXPECT_FALSE(menu->SelfRank->ActiveSelf());
}

TEST_F(MenuManagerTest, LiveRankingMarksThePlayersRow) {
  struct Case {
    size_t playerAt;
    bool chinese;
    const char* suffix;
  };
  const Case cases[] = {{0, false, " pts"}, {4, false, " pts"}, {4, true, " 分"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player at " << c.playerAt << (c.chinese ? " (Chinese)" : ""));
    LocalData::SetLanguageIsChinese(c.chinese);
    Build("Classic");
    // Distinct pictures, whether or not the art is registered.
    menu->bgRankNormal = std::make_shared<Sprite>();
    menu->bgRankSelf = std::make_shared<Sprite>();
    gm->GameRanking.clear();
    const int scores[8] = {90, 80, 70, 60, 37, 20, 10, 5};
    // With the player at index 0 the list begins 37, 80, 70, so the rows must show the ranking in
    // the order given and not sort it again.
    for (size_t i = 0; i < 8; ++i)
      gm->GameRanking.emplace_back(i == c.playerAt ? LocalData::userName : "Rival" + std::to_string(i),
                                   i == c.playerAt ? 37 : scores[i]);
    StepFrames(2);

    for (size_t r = 0; r < 3; ++r) {
      GameObject* row = menu->RankList[r].Get();
      const auto& entry = gm->GameRanking[r];
      EXPECT_EQ(TextOf(row, "Name"), entry.name);
      EXPECT_EQ(TextOf(row, "Points"), std::to_string(entry.score) + c.suffix);
      EXPECT_EQ(row->GetComponent<Image>()->sprite, r == c.playerAt ? menu->bgRankSelf : menu->bgRankNormal);
    }
    const bool inTop = c.playerAt < 3;
    // The separate row is for a player outside the top three; at index 4 it shows rank 5.
    EXPECT_EQ(menu->SelfRank->ActiveSelf(), !inTop);
    if (!inTop) {
      EXPECT_EQ(TextOf(menu->SelfRank.Get(), "Rank"), std::to_string(c.playerAt + 1));
      EXPECT_EQ(TextOf(menu->SelfRank.Get(), "Name"), LocalData::userName);
      EXPECT_EQ(TextOf(menu->SelfRank.Get(), "Points"), std::string("37") + c.suffix);
    }
    const MatchScreen* screen = menu;
    EXPECT_EQ(screen->PointsText(37), std::string("37") + c.suffix)
        << "results rows read as the live ranking";
  }
}

TEST_F(MenuManagerTest, DeathPanelShowsTheRespawnCountdownInWholeSeconds) {
  Build("Classic");
  // Seconds are rounded to the nearest whole: 4.6 reads 5 and 4.4 reads 4, so neither cutting off
  // nor rounding up would pass.
  const std::pair<float, const char*> cases[] = {{5.f, "5"}, {4.6f, "5"}, {4.4f, "4"}, {1.2f, "1"}};
  for (auto [countDown, text] : cases) {
    pc->countDown = countDown;
    StepFrames(1);
    EXPECT_EQ(TextOf(menu->GameDie.Get(), "CountDown"), text) << countDown;
  }
}

TEST_F(MenuManagerTest, ClassicResultsPayGoldAndShellsWithPlusSigns) {
  LocalData::HandleGold(500);
  Build("Classic");
  StepFrames(1);
  // The payout is drawn at random, so 40 rounds test the bounds, 50 to 119 gold and 2 to 10
  // shells. Each round also compares the amounts shown with what the profile gained, which catches
  // one sum displayed and another paid.
  for (int round = 0; round < 40; ++round) {
    const int goldBefore = LocalData::curGold;
    const int shellsBefore = LocalData::mapCount;
    menu->OverGold();
    int gold = Number(menu->getGoldText->GetText(), "+ ");
    int shells = Number(TextAt("ClassicMode/GameOver/TimeOut/GetShell/ShellText"), "+ ");
    ASSERT_GE(gold, 50);
    ASSERT_LE(gold, 119);
    ASSERT_GE(shells, 2);
    ASSERT_LE(shells, 10);
    EXPECT_EQ(LocalData::curGold, goldBefore + gold);
    EXPECT_EQ(LocalData::mapCount, shellsBefore + shells);
    EXPECT_EQ(TextAt("ClassicMode/GameOver/Gold/GoldText"), std::to_string(LocalData::curGold));
  }
}

// Shells and gold of one result reach the store together or not at all, whichever write the app
// dies at. (The Single reward and the chest pay gold alone: one write each.)
TEST_F(MenuManagerTest, AClassicPayoutKilledAtAnyWriteLeavesTheWholeOldOrTheWholeNewProfile) {
  LocalData::HandleGold(500);
  LocalData::HandleMapCount(7);
  Build("Classic");
  StepFrames(1);
  KillTrials t = KillAtEveryWrite(dataDir / "prefs.db", {"Gold", "MapCount"}, [&] {
    engine->random.Seed(seed);  // the same payout in every run
    menu->OverGold();
  });
  // Gold and shells make two writes, and two writes give three trials. No trial may end with the
  // new gold beside the old shells or the reverse, and the last one must land.
  EXPECT_EQ(t.writes, 2);
  EXPECT_EQ(t.trials, t.writes + 1);
  EXPECT_EQ(t.mixed, 0);
  EXPECT_TRUE(t.lastLanded);
  std::printf("[ kills    ] Classic payout: %d writes, %d trials, %d mixed\n", t.writes, t.trials, t.mixed);
}

// The counter's shown number runs up to the sum the counter holds, within about a second.
TEST_F(MenuManagerTest, TheGoldCounterCountsUpToThePayment) {
  LocalData::HandleGold(300);
  Build("Classic");
  StepFrames(1);
  // The counter lies on the results panel, which is opened by hand because no match has ended
  // here.
  menu->gameOver->gameObject->SetActive(true);
  menu->OverGold();
  const int total = LocalData::curGold;
  const std::string path = "ClassicMode/GameOver/Gold/Counter";
  std::vector<int> shown;
  // 80 frames are about 1.3 seconds, a little longer than the count may take. The first reading
  // must lie strictly between 300 and the total, which rules out both a jump and a late start, and
  // later readings may not fall.
  for (int i = 0; i < 80; ++i) {
    StepFrames(1);
    shown.push_back(Number(TextAt(path), ""));
  }
  EXPECT_GT(shown.front(), 300);
  EXPECT_LT(shown.front(), total) << "counted, not jumped";
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(shown.back(), total);
  EXPECT_EQ(TextAt("ClassicMode/GameOver/Gold/GoldText"), std::to_string(total)) << "the sum at once";
}

TEST_F(MenuManagerTest, FiveCoinsFlyToTheCounterAndVanish) {
  Build("Classic");
  menu->gameOver->gameObject->SetActive(true);
  menu->OverGold();
  // The flying coins are children of the gold text, so its child count is the number still on
  // their way.
  auto coins = [&] { return static_cast<int>(menu->getGoldText->transform->ChildCount()); };
  StepFrames(1);
  EXPECT_GE(coins(), 1);
  StepSeconds(1.f);
  EXPECT_EQ(coins(), 0);
  std::vector<double> landed = PlayTimes("Audio/Coin");
  // The sounds tell when the coins land: five of them, 0.1 seconds apart to within a frame.
  ASSERT_EQ(landed.size(), 5u);
  for (size_t i = 1; i < landed.size(); ++i) EXPECT_NEAR(landed[i] - landed[i - 1], 0.1, 1.0 / 60 + 1e-6);
}

TEST_F(MenuManagerTest, SingleResultsPayGoldLaterWithoutPlusAndOfferAgain) {
  LocalData::HandleGold(200);
  Build("Single");
  StepFrames(1);
  menu->gameOver->gameObject->SetActive(true);
  menu->RewardAnimation();
  const int gold = Number(menu->getGoldText->GetText(), "");
  ASSERT_GE(gold, 50);
  ASSERT_LE(gold, 119);
  EXPECT_EQ(LocalData::curGold, 200) << "paid after a second";
  // Payment is due after 1 second and the buttons after 2. The steps end 0.05 seconds past each,
  // so the checks do not sit right on the edge.
  StepSeconds(1.05f);
  EXPECT_EQ(LocalData::curGold, 200 + gold);
  EXPECT_EQ(LocalData::mapCount, 0) << "no shells in the Single mode";
  EXPECT_EQ(TextAt("SingleMode/GameOver/Gold/GoldText"), std::to_string(200 + gold));
  EXPECT_FALSE(menu->AgainButton->ActiveSelf());
  StepSeconds(1.f);
  EXPECT_TRUE(menu->AgainButton->ActiveSelf());
  EXPECT_TRUE(menu->BackButton->ActiveSelf());
  EXPECT_TRUE(menu->againAnimation.IsPlaying());
  EXPECT_FALSE(menu->CasePage()->gameObject->ActiveSelf());

  ASSERT_TRUE(TapPath(*engine, "Canvas/SingleMode/GameOver/AgainButton"));
  StepFrames(1);
  EXPECT_TRUE(Loaded("Main"));
}

TEST_F(MenuManagerTest, SingleResultsWithAChestOpenTheChestPageByThemselves) {
  Build("Single");
  // The chest changes the ending: where the Single results otherwise offer another round after two
  // seconds, the chest page opens and the button for another round stays hidden.
  menu->GetCase();
  menu->gameOver->gameObject->SetActive(true);
  menu->RewardAnimation();
  StepSeconds(2.05f);
  EXPECT_TRUE(menu->CasePage()->gameObject->ActiveSelf());
  EXPECT_FALSE(menu->TimeOut()->gameObject->ActiveSelf());
  EXPECT_FALSE(menu->AgainButton->ActiveSelf());
  EXPECT_TRUE(menu->caseAnimation.IsPlaying());
}

TEST_F(MenuManagerTest, ContinueWithoutChestsGoesHome) {
  Build("Classic");
  menu->gameOver->gameObject->SetActive(true);
  menu->gamePlay->gameObject->SetActive(false);
  StepFrames(1);
  ASSERT_TRUE(TapPath(*engine, "Canvas/ClassicMode/GameOver/TimeOut/CoutinueButton"));
  StepFrames(1);
  EXPECT_TRUE(Loaded("Home"));
}

TEST_F(MenuManagerTest, ContinueWithChestsOpensOneChestPage) {
  Build("Classic");
  menu->GetCase();
  menu->GetCase();
  EXPECT_EQ(menu->GetCaseNum, 2);
  menu->gameOver->gameObject->SetActive(true);
  StepFrames(1);
  ASSERT_TRUE(TapPath(*engine, "Canvas/ClassicMode/GameOver/TimeOut/CoutinueButton"));
  // Checked right after the tap, so the page has to open within it. The frame that follows then
  // shows that Home was not loaded as well.
  EXPECT_TRUE(menu->CasePage()->gameObject->ActiveSelf());
  EXPECT_FALSE(menu->TimeOut()->gameObject->ActiveSelf());
  EXPECT_TRUE(menu->caseAnimation.IsPlaying());
  StepFrames(1);
  EXPECT_FALSE(Loaded("Home"));
}

TEST_F(MenuManagerTest, OpeningTheChestDrawsItsGoldAndMarksTheMissingAdvert) {
  Build("Classic");
  OpenChestPage();
  EXPECT_FALSE(menu->CaseBox->Parent()->gameObject->ActiveSelf());
  EXPECT_TRUE(menu->CaseReward->ActiveSelf());
  EXPECT_TRUE(menu->NoAdButton->ActiveSelf()) << "the way on shows at once";
  EXPECT_NEAR(menu->HandleBtn()->LocalScale().x, 1.f, 1e-4f);
  EXPECT_FALSE(menu->ClaimButton()->interactable);
  EXPECT_TRUE(menu->ClaimButton()->gameObject->Find("NoAd")->ActiveSelf());
  // The chest's text has a plus without a space, unlike the Classic results, hence the different
  // prefix.
  EXPECT_EQ(Number(TextOf(menu->CaseReward.Get(), "Content"), "+"), menu->CaseGoldRandom);

  auto faceAlpha = [&] {
    return At("CasePage/HandleBtn/NoAdButton/Content")->GetComponent<Image>()->color.a;
  };
  // OpenChestPage has already used one second. The button is active by then, but its face is still
  // transparent and has to be opaque when the next step ends.
  EXPECT_EQ(faceAlpha(), 0.f);
  StepSeconds(4.1f);  // 5.1 s after opening
  EXPECT_NEAR(faceAlpha(), 1.f, 1e-4f);

  // The chest's gold is random, so it is drawn repeatedly to test its range of 50 to 99.
  for (int i = 0; i < 60; ++i) {
    menu->OpenCase();
    ASSERT_GE(menu->CaseGoldRandom, 50);
    ASSERT_LE(menu->CaseGoldRandom, 99);
  }
}

TEST_F(MenuManagerTest, TheChestPaysOnceAndGoesHomeTwoSecondsLater) {
  struct Case {
    bool throughAdvert;
    int multiplier;
  };
  for (Case c : {Case{false, 1}, Case{true, 5}}) {
    SCOPED_TRACE(c.throughAdvert ? "advert" : "no advert");
    Build("Classic");
    OpenChestPage();
    const int before = LocalData::curGold;
    const int chest = menu->CaseGoldRandom;
    if (c.throughAdvert) {
      // The claim button is disabled while no advert is there, so the payout behind it is called
      // directly instead of by a tap.
      menu->ClaimGold();
    } else {
      ASSERT_TRUE(TapPath(*engine, "Canvas/CasePage/HandleBtn/NoAdButton"));
    }
    // The first payment must win: a chest of 60 pays 60 or, through the advert, 300, and this call
    // may not add another 60.
    menu->NoAdGold();  // a second tap while the block shrinks
    EXPECT_EQ(LocalData::curGold, before + chest * c.multiplier);
    EXPECT_FALSE(menu->ClaimButton()->gameObject->Find("NoAd")->ActiveSelf()) << "no tag once paid";
    const std::string sum = std::to_string(chest) + " \u00d7 5 = " + std::to_string(chest * 5);
    EXPECT_EQ(At("CasePage/CaseReward/Multiplied")->ActiveSelf(), c.throughAdvert);
    if (c.throughAdvert) {
      EXPECT_EQ(TextAt("CasePage/CaseReward/Multiplied"), sum);
    }
    EXPECT_EQ(TextAt("ClassicMode/GameOver/Gold/GoldText"), std::to_string(LocalData::curGold));
    StepSeconds(1.8f);
    EXPECT_FALSE(Loaded("Home"));
    StepSeconds(0.3f);
    EXPECT_TRUE(Loaded("Home"));
    EXPECT_EQ(Plays("Audio/Coin"), 5);
    // The plays are cleared so that the five coins of the first case are not counted again in the
    // second.
    if (auto* audio = dynamic_cast<HeadlessAudioBackend*>(&AudioBackend::Current())) audio->ClearPlays();
  }
}

TEST_F(MenuManagerTest, ChestNoticeBouncesInAndIsGoneThreeSecondsLater) {
  Build("Classic");
  StepFrames(1);
  // The notice is added as the last child of the canvas, so the old count is also its index.
  const int before = refs.canvas->transform.ChildCount();
  menu->GetCase();
  EXPECT_EQ(menu->GetCaseNum, 1);
  ASSERT_EQ(refs.canvas->transform.ChildCount(), before + 1);
  // The Ref turns empty once the notice is destroyed, which a plain pointer could not show.
  Ref<GameObject> notice(refs.canvas->transform.GetChild(before)->gameObject);
  StepSeconds(1.05f);
  EXPECT_NEAR(notice->transform.AnchoredPosition().x, 193.f, 1e-3f);
  StepSeconds(1.8f);  // 2.85 s
  ASSERT_TRUE(notice);
  StepSeconds(0.2f);  // 3.05 s
  EXPECT_FALSE(notice);
}

// A chest swallowed at the buzzer, a gain's pop-up and a kill notice must not lie over the results.
TEST_F(MenuManagerTest, InMatchNoticesEndWithTheMatch) {
  Build("Classic");
  StepFrames(1);
  const int before = refs.canvas->transform.ChildCount();
  menu->GetCase();
  // The bare player has to be given the canvas its pop-ups go to. Those and the kill notice hang
  // below that canvas, so the chest notice is the one new direct child of the main canvas.
  pc->playerCanvas = refs.playerCanvas;
  pc->AddScore(3);
  Instantiate(refs.killTips, refs.playerCanvas);
  StepFrames(1);
  ASSERT_EQ(refs.canvas->transform.ChildCount(), before + 1);
  gm->GameOver();
  StepFrames(1);
  EXPECT_EQ(refs.canvas->transform.ChildCount(), before) << "the chest notice is gone";
  EXPECT_FALSE(refs.playerCanvas->gameObject->ActiveInHierarchy()) << "pop-ups and kill notices are hidden";
  menu->GetCase();  // a devour that ends after the buzzer still counts its chest
  StepFrames(1);
  EXPECT_EQ(menu->GetCaseNum, 2);
  EXPECT_EQ(refs.canvas->transform.ChildCount(), before);
  EXPECT_TRUE(At("ClassicMode/GameOver")->ActiveInHierarchy());
}

// Contrast of two colours by their relative luminance (1 to 21).
float Contrast(Color a, Color b) {
  auto lum = [](Color c) {
    auto ch = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * ch(c.r) + 0.7152f * ch(c.g) + 0.0722f * ch(c.b);
  };
  float x = lum(a), y = lum(b);
  // Black on white gives (1 + 0.05) / (0 + 0.05) = 21 and equal colours give 1, whichever comes
  // first. Alpha plays no part, so the opacity of a row needs a check of its own.
  return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}
// The colour at the middle of a picture.
Color Middle(const SpritePtr& s) {
  const Image32& img = *s->image;
  // Pixels take four bytes and rows follow one another: in a picture 4 wide and 2 high the middle
  // is pixel 1 * 4 + 2 = 6, at byte 24. The sprite and its image must not be null.
  size_t k = (static_cast<size_t>(img.height / 2) * static_cast<size_t>(img.width) +
              static_cast<size_t>(img.width / 2)) *
             4;
  return {img.rgba[k] / 255.f, img.rgba[k + 1] / 255.f, img.rgba[k + 2] / 255.f, img.rgba[k + 3] / 255.f};
}

// Ranking rows over the sea: the name never runs into the points, the row hides what lies behind
// it, and the player's own bright row keeps its text readable, live and on the results.
TEST_F(MenuManagerTest, RankingRowsStayReadableOverAnyMap) {
  if (!Assets::Has<Sprite>("UI/RowNormal")) art::RegisterPictures();
  // This name is also the first in the ranking below, so row 0 is the player's own and row 1 a
  // rival's.
  LocalData::SetUserName("Finnegan Tides");
  Build("Classic");
  ASSERT_TRUE(menu->bgRankNormal && menu->bgRankNormal->image);
  ASSERT_TRUE(menu->bgRankSelf && menu->bgRankSelf->image);
  gm->GameRanking = {{"Finnegan Tides", 763}, {"Captain Foam", 512}, {"Eddy", 99}, {"Pearl", 3}};
  StepFrames(2);
  std::vector<GameObject*> rows;
  for (const Ref<GameObject>& row : menu->RankList) rows.push_back(row.Get());
  rows.push_back(menu->SelfRank.Get());
  for (GameObject* row : rows) {
    Transform& name = row->Find("Name")->transform;
    Transform& pts = row->Find("Points")->transform;
    EXPECT_TRUE(name.gameObject->GetComponent<Text>()->ellipsis) << row->name << ": a long name is cut";
    EXPECT_FALSE(name.gameObject->GetComponent<Text>()->wrap) << row->name;
    // Positions are taken as centres, so half the width is added for a right edge and taken off
    // for a left one: a name centred at -20 and 100 wide ends at 30.
    const float nameRight = name.AnchoredPosition().x + name.SizeDelta().x / 2.f;
    const float ptsLeft = pts.AnchoredPosition().x - pts.SizeDelta().x / 2.f;
    EXPECT_LE(nameRight, ptsLeft) << row->name << ": the name's box ends before the points' box";
  }
  const Color rowBg = Middle(menu->bgRankNormal);
  EXPECT_GE(rowBg.a, 0.9f) << "the rivals' rows hide the sea behind them";
  const Color selfBg = Middle(menu->bgRankSelf);
  Text* ownPoints = menu->RankList[0]->Find("Points")->GetComponent<Text>();
  EXPECT_EQ(ownPoints->GetText(), "763 pts");
  EXPECT_GE(Contrast(ownPoints->color, selfBg), 4.5f) << "the player's live points read on their row";
  EXPECT_GE(Contrast(menu->RankList[1]->Find("Points")->GetComponent<Text>()->color, rowBg), 4.5f);

  // The manager builds the results rows and needs the prefab and its parent first. The player
  // leads the ranking, so the first child is the player's row.
  gm->RankPrefab = refs.RankPrefab;
  gm->RankCanvas = refs.RankCanvas;
  gm->createRankList();
  GameObject* own = refs.RankCanvas->GetChild(0)->gameObject;
  ASSERT_TRUE(own->Find("Active")->ActiveSelf());
  const Color ownRowBg = Middle(own->Find("Active")->GetComponent<Image>()->sprite);
  Text* ownResult = own->Find("Content/Pts")->GetComponent<Text>();
  EXPECT_GE(Contrast(ownResult->color, ownRowBg), 4.5f) << "the player's points read on the results";
  EXPECT_TRUE(own->Find("Content/Text")->GetComponent<Text>()->ellipsis);
}

// The screen's fixed texts follow the language, and so does the death panel's line naming the
// whirlpool that swallowed the player (the name itself stays as it is).
TEST_F(MenuManagerTest, TheScreensTextsFollowTheLanguage) {
  struct Case {
    const char* language;
    const char* paused;
    const char* killer;
  };
  const Case cases[] = {{"English", "Paused", "by Captain Foam"},
                        {"Arabic", "متوقف مؤقتًا", "ابتلعك Captain Foam"},
                        {"Chinese", "已暂停", "吞掉你的是 Captain Foam"},
                        {"ChineseTw", "已暫停", "吞掉你的是 Captain Foam"}};
  for (const Case& c : cases) {
    Localization::SetLanguage(c.language);
    Build("Classic");
    StepFrames(1);
    EXPECT_EQ(TextAt("PausePanel/Title"), c.paused) << c.language;
    EXPECT_EQ(TextAt("PausePanel/TitleShadow"), c.paused) << c.language << ": the shadow follows";
    menu->ShowDeath("Captain Foam");
    EXPECT_EQ(TextAt("ClassicMode/GamePlay/GameDie/Killer"), c.killer) << c.language;
  }
  // The language is global, so English is restored. The log check then covers the four languages
  // together: no text may have been logged as lacking its phrase.
  Localization::SetLanguage("English");
  EXPECT_EQ(LogCount("no phrase"), 0);
}

}  // namespace
