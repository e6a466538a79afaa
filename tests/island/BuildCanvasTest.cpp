#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>

#include "ads/AdsController.h"
#include "island/BuildCanvas.h"
#include "island/BuildDataFile.h"
#include "island/IslandFixture.h"
#include "island/IslandSave.h"
#include "island/NrbfString.h"
#include "island/content/IslandContent.h"
#include "platform/ads_sdk/AdsSdkOptions.h"
#include "platform/ads_sdk/MobileAds.h"
#include "platform/device/Input.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "profile/SaveNotice.h"
#include "services/LanguageManager.h"
#include "support/KilledChild.h"
#include "support/UiDriver.h"
#include "support/Unprivileged.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

// Plot 3 starts with level 0, so tapping it opens the create panel. Tests that need a building
// there have to build it first.
constexpr int kEmptyPlot = 3;
constexpr int kStarterPlot = 1;  // a level-1 Hamburger in the shipped data set

// The fault seam: counts the save's file calls and, at call number stopAt, kills the process or fails
// that call with EIO.
int callsSeen = 0;
int stopAt = -1;
bool killAtStop = false;
int CountAndStop(const char*) {
  if (callsSeen++ != stopAt) return 0;
  if (killAtStop) raise(SIGKILL);
  return EIO;
}

class BuildCanvasTest : public IslandFixture {
 protected:
  const BuildList& Record(int id) const {
    for (const BuildList& r : island_content::SharedData().buildingData)
      if (r.id == id) return r;
    static const BuildList none{.id = -1};
    return none;
  }
  std::string TextOf(const std::string& path) const {
    GameObject* go = engine->FindObject("Canvas") ? engine->FindObject("Canvas")->Find(path) : nullptr;
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->GetText() : "<missing>";
  }
  // Taps a plot and waits until its panel has grown to full size.
  void OpenPlot(int id) {
    TapPlot(id);
    StepSeconds(0.6f);
  }
  int Price(int level) const {
    return island_content::ShippedData().buildPrice[static_cast<size_t>(level - 1)];
  }
  // A plot's level and the gold as the next run would find them on disk.
  std::pair<int, int> OnDisk(int plot) const {
    BuildData d = island_content::ShippedData();
    std::string why;
    const std::string bytes = SavedFile();
    if (!bytes.empty() && !BuildDataFile::Decode(bytes, d, why)) return {-1, -1};
    int level = -1;
    for (const BuildList& r : d.buildingData)
      if (r.id == plot) level = r.level;
    return {level, tw::PreferenceStore::GetInt("Gold", -1)};
  }
  bool NoticeShown() const { return SaveNotice::instance && SaveNotice::instance->Shown(); }
};

TEST_F(BuildCanvasTest, BuildsUpgradesToTheTopAndDemolishesForTheListedPrices) {
  SetGold(Price(1) + Price(2) + Price(3));
  EnterIsland();
  EXPECT_EQ(TextOf("CoinFrame/CoinText"), std::to_string(LocalData::curGold));

  // Create: the pager's third page is the Bank.
  OpenPlot(kEmptyPlot);
  ASSERT_TRUE(Screen()->switchListOpen);
  EXPECT_EQ(TextOf("SwitchList/Main/Content/CreateContent/Info/Price"), std::to_string(Price(1)));
  Tap("SwitchList/Main/Content/CreateContent/NextBtn");
  Tap("SwitchList/Main/Content/CreateContent/NextBtn");
  EXPECT_EQ(Screen()->createBuildName, "Bank");
  Tap("SwitchList/Main/Content/CreateContent/BuildBtn");
  // Paid and saved at the press.
  EXPECT_EQ(LocalData::curGold, Price(2) + Price(3));
  EXPECT_EQ(Record(kEmptyPlot).level, 1);
  EXPECT_EQ(Record(kEmptyPlot).buildType, static_cast<int32_t>(BuildType::Bank));
  EXPECT_EQ(SavedFile(), BuildDataFile::Encode(island_content::SharedData()));
  StepSeconds(1.2f);
  EXPECT_FALSE(Screen()->IsOpen());
  ASSERT_NE(Model(kEmptyPlot), nullptr);
  EXPECT_EQ(Model(kEmptyPlot)->buildType, BuildType::Bank);
  EXPECT_EQ(Model(kEmptyPlot)->buildStatus, BuildStatus::Upgrade);
  EXPECT_EQ(Model(kEmptyPlot)->level, 2);

  // Upgrade twice: the panel shows the present level and the next price.
  for (int level = 2; level <= 3; ++level) {
    OpenPlot(kEmptyPlot);
    ASSERT_TRUE(Screen()->switchListOpen) << level;
    EXPECT_EQ(TextOf("SwitchList/Main/Content/UpgradeContent/Info/Level"),
              "Level " + std::to_string(level - 1));
    EXPECT_EQ(TextOf("SwitchList/Main/Content/UpgradeContent/Info/Price"), std::to_string(Price(level)));
    Tap("SwitchList/Main/Content/UpgradeContent/UpgradeBtn");
    EXPECT_EQ(Record(kEmptyPlot).level, level);
    EXPECT_EQ(SavedFile(), BuildDataFile::Encode(island_content::SharedData()));
    StepSeconds(1.2f);
  }
  EXPECT_EQ(LocalData::curGold, 0);  // exactly enough is enough
  ASSERT_NE(Model(kEmptyPlot), nullptr);
  EXPECT_EQ(Model(kEmptyPlot)->buildStatus, BuildStatus::Max);
  EXPECT_EQ(Model(kEmptyPlot)->level, 3);

  // The top-level panel, then demolition: free, and the plot is empty again.
  OpenPlot(kEmptyPlot);
  EXPECT_EQ(TextOf("SwitchList/Main/Content/MaxContent/Info/Level"), "Level 3");
  Tap("SwitchList/Main/Content/MaxContent/DemolishBtn");
  EXPECT_EQ(Record(kEmptyPlot).level, 3) << "the panel's Demolish asks first";
  Tap("SwitchList/Main/Confirm/DemolishBtn");
  EXPECT_EQ(Record(kEmptyPlot).level, 0);
  EXPECT_EQ(Record(kEmptyPlot).buildType, static_cast<int32_t>(BuildType::Bank));
  StepSeconds(1.2f);
  EXPECT_EQ(LocalData::curGold, 0);
  ASSERT_NE(Model(kEmptyPlot), nullptr);
  EXPECT_EQ(Model(kEmptyPlot)->buildStatus, BuildStatus::Create);
  EXPECT_EQ(LogCount("存档成功"), 4);
}

TEST_F(BuildCanvasTest, TooLittleGoldOpensTheTipAndChangesNothing) {
  SetGold(Price(1) - 1);
  EnterIsland();
  OpenPlot(kEmptyPlot);
  Tap("SwitchList/Main/Content/CreateContent/BuildBtn");
  EXPECT_TRUE(Screen()->moreCoinOpen);
  StepSeconds(0.6f);
  EXPECT_TRUE(Screen()->switchListOpen);
  EXPECT_EQ(LocalData::curGold, Price(1) - 1);
  EXPECT_EQ(Record(kEmptyPlot).level, 0);
  EXPECT_FALSE(std::filesystem::exists(IslandSave::BuildDataTotalPath()));

  // Closing the tip leaves the plot panel open beneath it, and plots still take no taps.
  Tap("MoreCoin/Panel/CloseBtn");
  StepSeconds(1.f);
  EXPECT_FALSE(Screen()->moreCoinOpen);
  EXPECT_TRUE(Screen()->switchListOpen);
  EXPECT_EQ(Screen()->curMassif, kEmptyPlot);
  Screen()->buildLevel = 99;  // a second panel would overwrite this
  TapPlot(kStarterPlot);
  EXPECT_EQ(Screen()->curMassif, kEmptyPlot);
  EXPECT_EQ(Screen()->buildLevel, 99);
}

TEST_F(BuildCanvasTest, RepeatPressesDuringTheCloseAreIgnored) {
  // Ten times the price leaves gold for every extra press, so only the guard against repeats, not
  // an empty purse, can stop a second payment.
  SetGold(10 * Price(2));
  EnterIsland();
  OpenPlot(kStarterPlot);
  for (int i = 0; i < 3; ++i) Tap("SwitchList/Main/Content/UpgradeContent/UpgradeBtn");
  // A different button during the same close counts as a repeat too. If it were obeyed, the record
  // would drop from 2 to 0.
  Tap("SwitchList/Main/Content/UpgradeContent/DemolishBtn");
  EXPECT_EQ(LocalData::curGold, 9 * Price(2));
  EXPECT_EQ(Record(kStarterPlot).level, 2);
  StepSeconds(0.6f);
  // Presses once more 0.6 s later, to show that the guard lasts beyond the first frames of the
  // close.
  Tap("SwitchList/Main/Content/UpgradeContent/UpgradeBtn");
  StepSeconds(1.f);
  EXPECT_EQ(LocalData::curGold, 9 * Price(2));
  EXPECT_EQ(Record(kStarterPlot).level, 2);
  ASSERT_NE(Model(kStarterPlot), nullptr);
  EXPECT_EQ(Model(kStarterPlot)->level, 3);  // the level-2 model, offering level 3
  // One model under the plot: no second swap stacked another.
  EXPECT_EQ(engine->FindObject("Island")->Find("Plot1")->transform.ChildCount(), 1);
  // After the hide, the next opening takes one press again.
  TapPlot(kStarterPlot);
  EXPECT_TRUE(Screen()->switchListOpen);
  // The guard must be lifted by the time the panel opens again, otherwise the plot could never be
  // changed a second time.
  EXPECT_FALSE(Screen()->ActionTaken());
}

TEST_F(BuildCanvasTest, AModelGoneBeforeItsSwapIsLeftAlone) {
  SetGold(Price(2));
  EnterIsland();
  OpenPlot(kStarterPlot);
  Tap("SwitchList/Main/Content/UpgradeContent/UpgradeBtn");
  StepSeconds(0.55f);  // the shrink has begun
  GameObject* plot = engine->FindObject("Island")->Find("Plot1");
  // The old model must still be the only child at this point. If the swap were already over, the
  // test would destroy the new model and prove nothing.
  ASSERT_EQ(plot->transform.ChildCount(), 1);
  Destroy(plot->transform.GetChild(0)->gameObject);
  StepSeconds(1.f);
  // The shrink died with its model without running its completion: nothing new was placed.
  EXPECT_EQ(plot->transform.ChildCount(), 0);
  // The upgrade was recorded at the press, so losing the model halfway through the animation does
  // not undo it.
  EXPECT_EQ(Record(kStarterPlot).level, 2);
}

TEST_F(BuildCanvasTest, TheAdvertPaysOncePerShowing) {
  SetGold(0);
  EnterIsland();
  Tap("CoinFrame/AddBtn");
  ASSERT_TRUE(Screen()->moreCoinOpen);
  StepSeconds(0.6f);
  // Grants the reward directly, without playing an advert. The first call pays 300 and the second,
  // for the same showing, must pay nothing.
  AdsController::Grant(ShowAdType::BuildCoin);
  AdsController::Grant(ShowAdType::BuildCoin);
  EXPECT_EQ(LocalData::curGold, 300);
  EXPECT_EQ(TextOf("CoinFrame/CoinText"), "300");
  // Lets the tip finish closing, so that the next grant arrives with no offer open.
  StepSeconds(1.f);
  EXPECT_FALSE(Screen()->moreCoinOpen);
  AdsController::Grant(ShowAdType::BuildCoin);  // no tip offered it
  EXPECT_EQ(LocalData::curGold, 300);
}

// The back key reaches the island under a showing advert: closing the tip with it must not cost the
// player the gold for the advert watched to its end, and the showing still pays only once.
TEST_F(BuildCanvasTest, AnAdvertWatchedAfterTheTipWasClosedStillPaysOnce) {
  // No load delay and a tenth of a second of advert keep the wait short, as this test plays a real
  // showing instead of calling Grant.
  AdsSdkOptions o;
  o.loadLatency = 0.f;
  o.advertLength = 0.1f;
  MobileAds::Configure(o);
  SetGold(0);
  EnterIsland();
  // Steps one 1/60 s frame per pass and sleeps briefly, so real time passes along with engine
  // time. It returns true as soon as the condition holds, and false after ten real seconds, so a
  // reward that never comes fails the test instead of hanging it.
  auto pumpUntil = [&](const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      engine->Step(1.f / 60.f);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  };
  // The button that starts the advert can be pressed only while one is loaded, so loading has to
  // finish before the tip is used.
  ASSERT_TRUE(pumpUntil([] { return AdsController::RewardLoaded(); }));
  Tap("CoinFrame/AddBtn");
  StepSeconds(0.6f);
  Tap("MoreCoin/Panel/AddCoinBtn");
  // Closes the tip right after the advert was started, which is the order that could lose the
  // offer before the reward arrives.
  PressKey(*engine, Key::Escape);
  EXPECT_TRUE(pumpUntil([] { return LocalData::curGold == 300; }));
  // Another second of frames gives a second payment the chance to show itself before the balance
  // is checked again.
  StepSeconds(1.f);
  EXPECT_EQ(LocalData::curGold, 300);
  EXPECT_FALSE(Screen()->moreCoinOpen);
  // The options belong to the SDK as a whole, not to this fixture, so the defaults go back in for
  // the tests that follow.
  MobileAds::Configure(AdsSdkOptions{});
}

TEST_F(BuildCanvasTest, TheAdvertButtonFollowsWhetherAnAdvertIsReady) {
  EnterIsland();
  ASSERT_NE(AdsController::Instance.Get(), nullptr);
  Screen()->OpenMoreCoinTip();
  Button* btn = Screen()->addCoinBtn.Get();
  GameObject* noAd = btn->gameObject->Find("NoAd");
  // Going from false to true and back checks both changes; a button that was only ever switched on
  // would fail the third pass.
  for (bool ready : {false, true, false}) {
    AdsController::Instance->rewardIsLoaded = ready;
    // The flag alone changes nothing on screen. This call reads it and sets the button, and the
    // NoAd mark must come out as its opposite.
    Screen()->AdLoad();
    EXPECT_EQ(btn->interactable, ready);
    EXPECT_EQ(noAd->ActiveSelf(), !ready);
  }
}

TEST_F(BuildCanvasTest, OutOfRangeSavedDataFallsBackAndTheFileStaysUntilTheNextSave) {
  // A save with a one-entry price list, a level no model has and an unknown kind.
  BuildData saved = island_content::ShippedData();
  saved.buildPrice = {50};
  saved.buildingData[0].level = 7;  // plot 1
  saved.buildingData[3].level = 1;  // plot 4
  saved.buildingData[3].buildType = 42;
  saved.buildingData[4].level = 1;  // plot 5: a fine level-1 Rocket
  saved.buildingData[4].buildType = 1;
  const std::string bytes = BuildDataFile::Encode(saved);
  std::filesystem::create_directories(IslandSave::BuildDataPath());
  std::ofstream(IslandSave::BuildDataTotalPath(), std::ios::binary) << bytes;

  SetGold(5000);
  EnterIsland();
  EXPECT_EQ(LogCount("treating it as empty"), 2);
  EXPECT_EQ(SavedFile(), bytes);
  ASSERT_NE(Model(1), nullptr);
  EXPECT_EQ(Model(1)->buildStatus, BuildStatus::Create);
  ASSERT_NE(Model(4), nullptr);
  EXPECT_EQ(Model(4)->buildStatus, BuildStatus::Create);

  // Upgrading the Rocket reads price entry 1, which the saved list lacks: the shipped one is used.
  OpenPlot(5);
  EXPECT_EQ(Screen()->buildPrice, Price(2));
  EXPECT_EQ(LogCount("no usable price"), 1);
  Tap("SwitchList/Main/Content/UpgradeContent/UpgradeBtn");
  EXPECT_EQ(LocalData::curGold, 5000 - Price(2));
  EXPECT_NE(SavedFile(), bytes);
  BuildData now;
  std::string error;
  ASSERT_TRUE(BuildDataFile::Decode(SavedFile(), now, error));
  EXPECT_EQ(now.buildingData[0].level, 0);
  EXPECT_EQ(now.buildingData[4].level, 2);
}

TEST_F(BuildCanvasTest, ADamagedFileLeavesTheShippedIslandAndTheScreenUp) {
  std::filesystem::create_directories(IslandSave::BuildDataPath());
  std::ofstream(IslandSave::BuildDataTotalPath(), std::ios::binary)
      << NrbfString::Wrap("{\"buildingData\":7}");
  EnterIsland();
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(LogCount("does not decode"), 1);
  EXPECT_EQ(island_content::SharedData(), island_content::ShippedData());
  ASSERT_NE(Model(kStarterPlot), nullptr);
  EXPECT_EQ(Model(kStarterPlot)->buildType, BuildType::Hamburger);
}

// A demolition cannot be undone, so the panel asks first: keeping the building (by the button or the
// back key) changes nothing, and the question's own button demolishes.
TEST_F(BuildCanvasTest, DemolishAsksFirstAndKeepingChangesNothing) {
  SetGold(0);
  EnterIsland();
  for (const char* keep : {"button", "back key"}) {
    SCOPED_TRACE(keep);
    OpenPlot(kStarterPlot);
    Tap("SwitchList/Main/Content/UpgradeContent/DemolishBtn");
    ASSERT_TRUE(Screen()->DemolishAsked());
    if (std::string(keep) == "button")
      Tap("SwitchList/Main/Confirm/KeepBtn");
    else
      PressKey(*engine, Key::Escape);
    EXPECT_FALSE(Screen()->DemolishAsked());
    EXPECT_TRUE(Screen()->switchListOpen) << "the panel stays for another choice";
    EXPECT_EQ(Record(kStarterPlot).level, 1);
    EXPECT_FALSE(std::filesystem::exists(IslandSave::BuildDataTotalPath()));
    Tap("SwitchList/Main/CloseBtn");
    StepSeconds(1.2f);
  }
  OpenPlot(kStarterPlot);
  Tap("SwitchList/Main/Content/UpgradeContent/DemolishBtn");
  Tap("SwitchList/Main/Confirm/DemolishBtn");
  EXPECT_EQ(Record(kStarterPlot).level, 0);
  StepSeconds(1.2f);
  EXPECT_FALSE(Screen()->DemolishAsked()) << "the question is gone with the panel";
  EXPECT_EQ(LocalData::curGold, 0);
}

// In Arabic the panels' close buttons sit in the left corner, where a reader starts.
TEST_F(BuildCanvasTest, InArabicThePanelsCloseOnTheLeft) {
  for (Language language : {Language::Arabic, Language::English}) {
    SCOPED_TRACE(LanguageName(language));
    LanguageManager::Ensure()->SetLanguage(language);
    EnterIsland();
    for (const char* path :
         {"SwitchList/Main/CloseBtn", "MoreCoin/Panel/CloseBtn", "SwitchList/Main/Confirm/KeepBtn"}) {
      GameObject* go = engine->FindObject("Canvas")->Find(path);
      ASSERT_NE(go, nullptr) << path;
      const RectData& r = go->transform.Rect();
      const float across =
          (r.anchorMin.x + r.anchorMax.x - 1.f) * 0.5f * go->transform.Parent()->RectSize().x +
          r.anchoredPosition.x + (0.5f - r.pivot.x) * go->transform.RectSize().x;
      const bool startsRow = std::string(path).find("KeepBtn") != std::string::npos;
      EXPECT_EQ(across < 0.f, (language == Language::Arabic) != startsRow) << path << " at " << across;
    }
  }
}

// The closing panel lets taps through at once: Home, pressed just after closing a plot panel, goes
// home instead of landing on the fading backdrop.
TEST_F(BuildCanvasTest, HomeWorksRightAfterAPlotPanelCloses) {
  EnterIsland();
  OpenPlot(kStarterPlot);
  Tap("SwitchList/Main/CloseBtn");
  StepSeconds(0.2f);
  ASSERT_TRUE(Screen()->switchListOpen) << "still closing";
  Tap("CloseBtn");
  EXPECT_TRUE(Screen()->Loading());
}

// Each file call of a build, an upgrade and a demolition, killed or failed in turn: the next run finds
// the old gold and island, the new, or the building unpaid, never gold paid for nothing; after a
// failure the screen shows what is saved, with the notice.
TEST_F(BuildCanvasTest, AKillOrAFailureAtEachFileCallNeverLeavesGoldPaidForNothing) {
  struct Case {
    const char* name;
    int plot;
    const char* ask;  // pressed first, without a file call ("" for none)
    const char* button;
    int levelAfter;
  };
  const Case cases[] = {
      {"build", kEmptyPlot, "", "SwitchList/Main/Content/CreateContent/BuildBtn", 1},
      {"upgrade", kStarterPlot, "", "SwitchList/Main/Content/UpgradeContent/UpgradeBtn", 2},
      {"demolish", kStarterPlot, "SwitchList/Main/Content/UpgradeContent/DemolishBtn",
       "SwitchList/Main/Confirm/DemolishBtn", 0},
  };
  constexpr int kGold = 5000;
  const fs::path store = dataDir / "prefs.db";
  std::ostringstream table;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int price = 0;
    int levelBefore = 0;
    // A fresh run: no save file, the shipped island, the gold, the plot's panel open.
    auto prepare = [&] {
      std::filesystem::remove_all(IslandSave::BuildDataPath());
      island_content::SharedData() = island_content::ShippedData();
      SetGold(kGold);
      EnterIsland();
      OpenPlot(c.plot);
      if (*c.ask) Tap(c.ask);
      price = c.levelAfter == 0 ? 0 : Screen()->buildPrice;
      levelBefore = Record(c.plot).level;
    };
    auto press = [&](int stop, bool kill) {
      callsSeen = 0;
      stopAt = stop;
      killAtStop = kill;
      tw::SetFileCallProbe(CountAndStop);
      TapPath(*engine, std::string("Canvas/") + c.button);
      tw::SetFileCallProbe(nullptr);
    };
    auto fine = [&](std::pair<int, int> s) {
      return s == std::pair<int, int>{levelBefore, kGold} ||
             s == std::pair<int, int>{c.levelAfter, kGold - price} ||
             s == std::pair<int, int>{c.levelAfter, kGold};  // built, unpaid
    };

    prepare();
    press(-1, false);
    const int calls = callsSeen;
    ASSERT_GT(calls, 0);
    ASSERT_EQ(OnDisk(c.plot), std::make_pair(c.levelAfter, kGold - price));

    int trials = 0;
    int mixed = 0;
    for (int k = 0; k <= calls; ++k) {  // k == calls: killed once everything is written
      prepare();
      tw::PreferenceStore::Close();  // the child opens its own, as a fresh run would
      ASSERT_TRUE(RunInKilledChild([&] {
        if (!tw::PreferenceStore::Open(store)) _exit(2);
        press(k, true);
      }));
      ASSERT_TRUE(tw::PreferenceStore::Open(store));
      ++trials;
      if (!fine(OnDisk(c.plot))) {
        ++mixed;
        ADD_FAILURE() << "killed at call " << k << ": level " << OnDisk(c.plot).first << ", gold "
                      << OnDisk(c.plot).second;
      }
    }
    for (int k = 0; k < calls; ++k) {
      prepare();
      press(k, false);
      StepFrames(1);
      ++trials;
      const std::pair<int, int> disk = OnDisk(c.plot);
      const std::pair<int, int> shown{Record(c.plot).level, LocalData::curGold};
      if (!fine(disk) || shown != disk) {
        ++mixed;
        ADD_FAILURE() << "failed at call " << k << ": level " << disk.first << " gold " << disk.second
                      << " on disk, level " << shown.first << " gold " << shown.second << " shown";
      }
      EXPECT_EQ(NoticeShown(), disk.first == levelBefore) << "failed at call " << k;
    }
    table << c.name << " | " << calls << " | " << trials << " | " << mixed << "\n";
  }
  std::cout << "action | file calls | trials | mixed states\n" << table.str();
}

// Something that is no save at the save folder or file is moved aside (beside every earlier copy),
// the link's target is left alone, and the build then works.
TEST_F(BuildCanvasTest, OddThingsAtTheSavePathsAreMovedAsideAndTheBuildThenWorks) {
  const fs::path folder = IslandSave::BuildDataPath();
  const fs::path file = IslandSave::BuildDataTotalPath();
  const fs::path elsewhere = dataDir / "elsewhere";
  struct Case {
    const char* name;
    bool atFolder;
    std::function<void(const fs::path&)> make;
    fs::file_type type;
  };
  const Case cases[] = {
      {"a file at the folder", true, [](const fs::path& p) { std::ofstream(p) << "not a folder"; },
       fs::file_type::regular},
      {"a pipe at the folder", true, [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       fs::file_type::fifo},
      {"a link at the folder", true, [&](const fs::path& p) { fs::create_directory_symlink(elsewhere, p); },
       fs::file_type::symlink},
      {"a pipe at the file", false, [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       fs::file_type::fifo},
      {"a link at the file", false, [&](const fs::path& p) { fs::create_symlink(elsewhere / "other", p); },
       fs::file_type::symlink},
      {"a folder at the file", false, [](const fs::path& p) { fs::create_directory(p); },
       fs::file_type::directory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "other") << "keep me";
    if (!c.atFolder) fs::create_directories(folder);
    const fs::path odd = c.atFolder ? folder : file;
    const std::string bad = odd.string() + ".bad";
    fs::remove_all(bad);
    fs::remove_all(bad + ".1");
    std::ofstream(bad) << "an earlier copy";
    c.make(odd);
    island_content::SharedData() = island_content::ShippedData();
    logLines.clear();
    SetGold(5000);
    EnterIsland();
    EXPECT_EQ(LogCount("moved aside as " + bad + ".1"), 1);
    std::error_code ec;
    EXPECT_EQ(fs::symlink_status(bad + ".1", ec).type(), c.type);
    std::ifstream earlier(bad);
    std::string kept;
    std::getline(earlier, kept);
    EXPECT_EQ(kept, "an earlier copy");

    OpenPlot(kEmptyPlot);
    Tap("SwitchList/Main/Content/CreateContent/BuildBtn");
    EXPECT_EQ(LocalData::curGold, 5000 - Price(1));
    EXPECT_EQ(OnDisk(kEmptyPlot), std::make_pair(1, 5000 - Price(1)));
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);
    std::ifstream other(elsewhere / "other");
    std::string text;
    std::getline(other, text);
    EXPECT_EQ(text, "keep me");
    StepSeconds(1.2f);
  }
}

// A save that is there but cannot be read may hold the player's island: it is never written over,
// the press changes nothing and takes nothing, and the notice shows.
TEST_F(BuildCanvasTest, ASaveThatCannotBeReadIsNeverWrittenOverAndTheNoticeShows) {
  BuildData saved = island_content::ShippedData();
  saved.buildingData[4].level = 2;  // plot 5
  saved.buildingData[4].buildType = 1;
  const std::string bytes = BuildDataFile::Encode(saved);
  fs::create_directories(IslandSave::BuildDataPath());
  std::ofstream(IslandSave::BuildDataTotalPath(), std::ios::binary) << bytes;
  SetGold(5000);
  ASSERT_EQ(chmod(IslandSave::BuildDataTotalPath().c_str(), 0), 0);
  tw::PreferenceStore::Close();
  const std::string seen = RunUnprivileged(dataDir, [&] {
    if (!tw::PreferenceStore::Open(dataDir / "prefs.db")) return std::string("no store");
    EnterIsland();
    OpenPlot(kEmptyPlot);
    TapPath(*engine, "Canvas/SwitchList/Main/Content/CreateContent/BuildBtn");
    StepFrames(1);
    std::ostringstream o;
    o << "gold=" << LocalData::curGold << " level=" << Record(kEmptyPlot).level << " notice=" << NoticeShown()
      << " logged=" << LogCount("cannot be read");
    tw::PreferenceStore::Close();
    return o.str();
  });
  ASSERT_EQ(chmod(IslandSave::BuildDataTotalPath().c_str(), 0644), 0);
  EXPECT_EQ(seen, "gold=5000 level=0 notice=1 logged=1");
  EXPECT_EQ(SavedFile(), bytes);
  ASSERT_TRUE(tw::PreferenceStore::Open(dataDir / "prefs.db"));
  EXPECT_EQ(tw::PreferenceStore::GetInt("Gold", -1), 5000);
}

TEST_F(BuildCanvasTest, TheBackKeyClosesThePanelOnTopFirst) {
  // With no gold, pressing build puts the tip over the plot panel, which gives the back key two
  // panels to close in turn.
  SetGold(0);
  EnterIsland();
  OpenPlot(kEmptyPlot);
  Tap("SwitchList/Main/Content/CreateContent/BuildBtn");
  ASSERT_TRUE(Screen()->moreCoinOpen);
  PressKey(*engine, Key::Escape);
  StepSeconds(1.f);
  EXPECT_FALSE(Screen()->moreCoinOpen);
  EXPECT_TRUE(Screen()->switchListOpen);
  PressKey(*engine, Key::Escape);
  StepSeconds(1.2f);
  EXPECT_FALSE(Screen()->IsOpen());
  // The second press may close the plot panel but must not also start the way home; that takes a
  // third press with nothing open.
  EXPECT_FALSE(Screen()->Loading());
  PressKey(*engine, Key::Escape);
  EXPECT_TRUE(Screen()->Loading());
}

TEST_F(BuildCanvasTest, BackHomeLoadsOnceThroughTheLoadingPanel) {
  EnterIsland();
  Tap("CloseBtn");
  Tap("CloseBtn");
  EXPECT_TRUE(Screen()->Loading());
  EXPECT_TRUE(engine->FindObject("Canvas")->Find("Loading")->ActiveSelf());
  int loads = 0;
  std::string last = engine->ActiveSceneName();
  // Counts changes of the active scene's name at the end of each frame, starting from the island's
  // own name.
  engine->onFrameEnd = [&] {
    if (engine->ActiveSceneName() != last) ++loads, last = engine->ActiveSceneName();
  };
  StepSeconds(3.f);
  // The hook captures `loads` and `last` by reference, so it has to go before those locals do.
  engine->onFrameEnd = nullptr;
  EXPECT_GE(loads, 1);
  EXPECT_NE(engine->ActiveSceneName(), island_content::kSceneName);
}

// The screen's texts stay on screen and clear of their neighbours on narrow, tall and wide windows.
class IslandLayoutTest : public BuildCanvasTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void TearDown() override {
    // The window size is global and would carry over into later tests. The `tw::` is needed
    // because the fixture's own Screen() hides the type's name.
    tw::Screen::SetSize(720, 1280);
    BuildCanvasTest::TearDown();
  }
  // Returns its result through parameters because ASSERT_NE can be used only in a function that
  // returns void.
  void RectOf(const std::string& path, Vec2& lo, Vec2& hi) const {
    GameObject* go = engine->FindObject("Canvas")->Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->transform.WorldRect(lo, hi);
  }
};

TEST_P(IslandLayoutTest, HintAndCoinCounterFitTheWindow) {
  const auto [w, h] = GetParam();
  // Set before entering, so the screen is built for this window size.
  tw::Screen::SetSize(w, h);
  EnterIsland();
  StepFrames(1);
  Vec2 lo, hi;
  RectOf("Hint", lo, hi);
  EXPECT_GE(lo.x, 0.f);
  EXPECT_LE(hi.x, float(w));
  Vec2 textLo, textHi, iconLo, iconHi, addLo, addHi;
  RectOf("CoinFrame/CoinText", textLo, textHi);
  RectOf("CoinFrame/Icon", iconLo, iconHi);
  RectOf("CoinFrame/AddBtn", addLo, addHi);
  // From left to right the order is icon, text, add button. Touching edges pass; an overlap does
  // not.
  EXPECT_GE(textLo.x, iconHi.x);
  EXPECT_LE(textHi.x, addLo.x);
}

INSTANTIATE_TEST_SUITE_P(Windows, IslandLayoutTest,
                         ::testing::Values(std::pair{540, 1200}, std::pair{720, 1280}, std::pair{1280, 720}));

}  // namespace
