// The boot screen and the home screen with its tips and panels drawn by the real renderer in each
// interface language: every text has its glyphs and fits its box, and the parts of a row stay
// apart. The screenshots are kept (build folder, home-screens/) to look at.
#include <gtest/gtest.h>

#include "game/Game.h"
#include "gui/GuiFixture.h"
#include "home/HomeManager.h"
#include "platform/app/App.h"
#include "platform/app/Backend.h"
#include "platform/device/Localization.h"
#include "platform/render/Renderer.h"
#include "platform/render/text/TextEngine.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/ScenePath.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "services/LanguageManager.h"
#include "services/SceneNames.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

struct HomeCase {
  Language language;
  int height = 1280;  // of a 720 wide window; 1560 is a tall, narrow phone
};

// Runs one walk through the screens for each language and window height. ScreenFixture::SetUp
// reads Height() through the virtual call, so the case decides the window's size.
class HomeScreensTest : public ScreenFixture, public ::testing::WithParamInterface<HomeCase> {
 protected:
  int Height() const override { return GetParam().height; }
  void SetUp() override {
    ScreenFixture::SetUp();
    // A skip or failed assertion in the base SetUp returns only from that function, so it has to
    // be checked again here before the game is registered.
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterGame();
  }
  // Runs the game at a fixed 60 frames per second, so waits are in game time: 40 frames are about
  // 0.67 seconds.
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(1.f / 60.f);
  }
  // A failed assertion here leaves only this helper; the test is marked failed but carries on with
  // its next step.
  void Shoot(const std::string& what) {
    const HomeCase& c = GetParam();
    ASSERT_TRUE(
        SaveScreenshot(*backend, ScreenFile("home-screens", what, LanguageName(c.language), c.height)));
  }
};

// One continuous session: each panel is opened by a tap, given time to settle, checked and closed
// again, so every step relies on the one before. A tap that fails therefore ends the test.
TEST_P(HomeScreensTest, EveryTextShowsAndFits) {
  const HomeCase& c = GetParam();
  const std::string language = LanguageName(c.language);
  LocalData::HandleMapCount(130);  // maps up to 4 open, with the new-map tip
  LocalData::HandleGold(1234);
  engine->LoadSceneNow(scenes::kBoot);
  LanguageManager::Ensure()->SetLanguage(c.language);
  Steps(40);
  Shoot("boot");
  ExpectTextsFit(*FindByScenePath(*engine, "Canvas"), language);

  Steps(200);  // the bar, the home scene's load and the last second
  ASSERT_EQ(engine->ActiveSceneName(), scenes::kHome);
  // Looked up again because the boot scene's canvas had the same path. This pointer serves all
  // later checks, which stay in the home scene.
  GameObject* canvas = FindByScenePath(*engine, "Canvas");
  ASSERT_NE(canvas, nullptr);
  Steps(40);
  Shoot("unlock-tip");
  ExpectTextsFit(*canvas, language);
  ASSERT_TRUE(TapPath(*engine, "Canvas/UnlockMapTip/Content/Button"));
  Steps(60);
  Shoot("home");
  ExpectTextsFit(*canvas, language);
  ExpectApart(*engine, {"Canvas/GoldInfo", "Canvas/ShellInfo", "Canvas/UserName", "Canvas/Side/SettingBtn"});
  ExpectApart(*engine, {"Canvas/ClassicMode", "Canvas/SingleMode"});

  ASSERT_TRUE(TapPath(*engine, "Canvas/Side/GrowUpBtn"));
  Steps(40);
  Shoot("upgrades");
  ExpectTextsFit(*canvas, language);
  // Common start of the paths below, giving for example
  // "Canvas/GrowUp/Content/Attribute/MoveSpeed/Icon". The loop compares parts within a row, not
  // one row with another.
  const std::string rows = "Canvas/GrowUp/Content/Attribute/";
  for (const char* row : {"DefaultSize/", "GrowthRate/", "MoveSpeed/"})
    ExpectApart(*engine, {rows + row + "Icon", rows + row + "Name", rows + row + "Info"});
  ExpectApart(*engine, {rows + "DefaultSize/Info", rows + "UpgradeBox/Upgrade/ArrowUp",
                        rows + "UpgradeBox/Upgrade/Text"});
  ASSERT_TRUE(TapPath(*engine, "Canvas/GrowUp/Content/Close"));
  Steps(60);

  ASSERT_TRUE(TapPath(*engine, "Canvas/GoldInfo/AddGoldButton"));
  Steps(40);
  Shoot("more-coin");
  ExpectTextsFit(*canvas, language);
  ASSERT_TRUE(TapPath(*engine, "Canvas/MoreCoin/Content/Close"));
  Steps(40);

  ASSERT_TRUE(TapPath(*engine, "Canvas/ShellInfo/InfoBtn"));
  Steps(70);
  Shoot("maps");
  ExpectTextsFit(*canvas, language);
  ASSERT_TRUE(TapPath(*engine, "Canvas/AllMap/Close"));
  Steps(40);

  ASSERT_TRUE(TapPath(*engine, "Canvas/ClassicMode"));
  // Kept to 8 frames, about 0.13 seconds, to catch the loading display. The check after it still
  // uses the home scene's canvas, so that scene must not have been replaced yet.
  Steps(8);
  Shoot("loading");
  ExpectTextsFit(*canvas, language);
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeScreensTest,
                         ::testing::Values(HomeCase{Language::English}, HomeCase{Language::Chinese},
                                           HomeCase{Language::Arabic}, HomeCase{Language::ChineseTw},
                                           HomeCase{Language::Arabic, 1560},
                                           HomeCase{Language::English, 1560}),
                         [](const auto& info) {
                           // GoogleTest needs unique names made of letters, digits and
                           // underscores. The height keeps the two Arabic and the two English
                           // cases apart.
                           return std::string(LanguageName(info.param.language)) + "_" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
