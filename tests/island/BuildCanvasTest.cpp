#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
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
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

constexpr int kEmptyPlot = 3;
constexpr int kStarterPlot = 1;  // a level-1 Hamburger in the shipped data set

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
              "Level" + std::to_string(level - 1));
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
  EXPECT_EQ(TextOf("SwitchList/Main/Content/MaxContent/Info/Level"), "Level3");
  Tap("SwitchList/Main/Content/MaxContent/DemolishBtn");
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
  SetGold(10 * Price(2));
  EnterIsland();
  OpenPlot(kStarterPlot);
  for (int i = 0; i < 3; ++i) Tap("SwitchList/Main/Content/UpgradeContent/UpgradeBtn");
  Tap("SwitchList/Main/Content/UpgradeContent/DemolishBtn");
  EXPECT_EQ(LocalData::curGold, 9 * Price(2));
  EXPECT_EQ(Record(kStarterPlot).level, 2);
  StepSeconds(0.6f);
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
  EXPECT_FALSE(Screen()->ActionTaken());
}

TEST_F(BuildCanvasTest, AModelGoneBeforeItsSwapIsLeftAlone) {
  SetGold(Price(2));
  EnterIsland();
  OpenPlot(kStarterPlot);
  Tap("SwitchList/Main/Content/UpgradeContent/UpgradeBtn");
  StepSeconds(0.55f);  // the shrink has begun
  GameObject* plot = engine->FindObject("Island")->Find("Plot1");
  ASSERT_EQ(plot->transform.ChildCount(), 1);
  Destroy(plot->transform.GetChild(0)->gameObject);
  StepSeconds(1.f);
  // The shrink died with its model without running its completion: nothing new was placed.
  EXPECT_EQ(plot->transform.ChildCount(), 0);
  EXPECT_EQ(Record(kStarterPlot).level, 2);
}

TEST_F(BuildCanvasTest, TheAdvertPaysOncePerShowing) {
  SetGold(0);
  EnterIsland();
  Tap("CoinFrame/AddBtn");
  ASSERT_TRUE(Screen()->moreCoinOpen);
  StepSeconds(0.6f);
  AdsController::Grant(ShowAdType::BuildCoin);
  AdsController::Grant(ShowAdType::BuildCoin);
  EXPECT_EQ(LocalData::curGold, 300);
  EXPECT_EQ(TextOf("CoinFrame/CoinText"), "300");
  StepSeconds(1.f);
  EXPECT_FALSE(Screen()->moreCoinOpen);
  AdsController::Grant(ShowAdType::BuildCoin);  // no tip offered it
  EXPECT_EQ(LocalData::curGold, 300);
}

// The back key reaches the island under a showing advert: closing the tip with it must not cost the
// player the gold for the advert watched to its end, and the showing still pays only once.
TEST_F(BuildCanvasTest, AnAdvertWatchedAfterTheTipWasClosedStillPaysOnce) {
  AdsSdkOptions o;
  o.loadLatency = 0.f;
  o.advertLength = 0.1f;
  MobileAds::Configure(o);
  SetGold(0);
  EnterIsland();
  auto pumpUntil = [&](const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      engine->Step(1.f / 60.f);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  };
  ASSERT_TRUE(pumpUntil([] { return AdsController::RewardLoaded(); }));
  Tap("CoinFrame/AddBtn");
  StepSeconds(0.6f);
  Tap("MoreCoin/Panel/AddCoinBtn");
  PressKey(*engine, Key::Escape);
  EXPECT_TRUE(pumpUntil([] { return LocalData::curGold == 300; }));
  StepSeconds(1.f);
  EXPECT_EQ(LocalData::curGold, 300);
  EXPECT_FALSE(Screen()->moreCoinOpen);
  MobileAds::Configure(AdsSdkOptions{});
}

TEST_F(BuildCanvasTest, TheAdvertButtonFollowsWhetherAnAdvertIsReady) {
  EnterIsland();
  ASSERT_NE(AdsController::Instance.Get(), nullptr);
  Screen()->OpenMoreCoinTip();
  Button* btn = Screen()->addCoinBtn.Get();
  GameObject* noAd = btn->gameObject->Find("NoAd");
  for (bool ready : {false, true, false}) {
    AdsController::Instance->rewardIsLoaded = ready;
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

TEST_F(BuildCanvasTest, TheBackKeyClosesThePanelOnTopFirst) {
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
  engine->onFrameEnd = [&] {
    if (engine->ActiveSceneName() != last) ++loads, last = engine->ActiveSceneName();
  };
  StepSeconds(3.f);
  engine->onFrameEnd = nullptr;
  EXPECT_GE(loads, 1);
  EXPECT_NE(engine->ActiveSceneName(), island_content::kSceneName);
}

// The screen's texts stay on screen and clear of their neighbours on narrow, tall and wide windows.
class IslandLayoutTest : public BuildCanvasTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void TearDown() override {
    tw::Screen::SetSize(720, 1280);
    BuildCanvasTest::TearDown();
  }
  void RectOf(const std::string& path, Vec2& lo, Vec2& hi) const {
    GameObject* go = engine->FindObject("Canvas")->Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->transform.WorldRect(lo, hi);
  }
};

TEST_P(IslandLayoutTest, HintAndCoinCounterFitTheWindow) {
  const auto [w, h] = GetParam();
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
  EXPECT_GE(textLo.x, iconHi.x);
  EXPECT_LE(textHi.x, addLo.x);
}

INSTANTIATE_TEST_SUITE_P(Windows, IslandLayoutTest,
                         ::testing::Values(std::pair{540, 1200}, std::pair{720, 1280}, std::pair{1280, 720}));

}  // namespace
