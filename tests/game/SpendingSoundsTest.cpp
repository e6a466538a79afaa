// Spending and winning gold away from the match has a sound of its own: a purchase (a growth
// upgrade, a skin, the advert's 300 gold at home and on the island) and a building put up on the
// island. Each plays once, and none with the sound switched off.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/AdsController.h"
#include "home/HomeManager.h"
#include "home/SkinController.h"
#include "island/IslandFixture.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"
#include "services/SceneNames.h"
#include "support/SoundPlays.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

const std::string kShop = "Canvas/SkinShop/Panel/Body/";

// Sound on, or off: each run on a fresh profile and island.
class SpendingSoundsTest : public IslandFixture, public ::testing::WithParamInterface<bool> {
 protected:
  HeadlessAudioBackend* Audio() const {
    return dynamic_cast<HeadlessAudioBackend*>(&AudioBackend::Current());
  }
  void SetUp() override {
    IslandFixture::SetUp();
    if (!AudioManager::instance) AudioManager::Create();  // the boot screen's, in a real run
  }
  void Home() {
    LocalData::canvasWidth = 1080.f;
    engine->LoadSceneNow(scenes::kHome);
    StepFrames(2);
  }
};

TEST_P(SpendingSoundsTest, EachPurchaseAndBuildPlaysItsSoundOnceAndNoneWithTheSoundOff) {
  const bool sound = GetParam();
  struct Moment {
    const char* name;
    int gold;                     // in the purse first
    std::function<void()> reach;  // up to the moment, unheard
    std::function<void()> happen;
    const char* clip;
  };
  const Moment moments[] = {
      {"the advert's gold at home", 0, [this] { Home(); }, [] { AdsController::Grant(ShowAdType::Coin); },
       "Audio/Purchase"},
      {"a growth upgrade", 1000, [this] { Home(); }, [] { HomeManager::hg->UpgradeCoin(); },
       "Audio/Purchase"},
      {"a skin", 300,
       [this] {
         Home();
         SkinController::sc->OpenSkin();
         StepSeconds(0.6f);
         ASSERT_TRUE(TapPath(*engine, kShop + "List/Viewport/Content/WhirlpoolSkin/skin_green"));
       },
       [this] { ASSERT_TRUE(TapPath(*engine, kShop + "Actions/BuyButton")); }, "Audio/Purchase"},
      {"the advert's gold on the island", 0,
       [this] {
         EnterIsland();
         Tap("CoinFrame/AddBtn");  // the more-gold tip asks for the advert
         StepSeconds(0.6f);
       },
       [] { AdsController::Grant(ShowAdType::BuildCoin); }, "Audio/Purchase"},
      {"a building", 100000,
       [this] {
         EnterIsland();
         TapPlot(3);  // an empty plot of the shipped island
         StepSeconds(0.6f);
       },
       [this] { Tap("SwitchList/Main/Content/CreateContent/BuildBtn"); }, "Audio/Build"},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(std::string(m.name) + (sound ? "" : ", sound off"));
    SetGold(m.gold);
    LocalData::settingsData.sound = sound;
    m.reach();
    ASSERT_NE(Audio(), nullptr);
    Audio()->ClearPlays();
    const int goldBefore = LocalData::curGold;
    m.happen();
    StepFrames(2);
    EXPECT_NE(LocalData::curGold, goldBefore) << "the purchase went through";
    EXPECT_EQ(SoundPlays(m.clip), sound ? 1 : 0);
  }
  LocalData::settingsData.sound = true;
}

INSTANTIATE_TEST_SUITE_P(Sound, SpendingSoundsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "On" : "Off"; });

}  // namespace
