// Larger text on the game's screens at a phone's 390 x 844, in each interface language: switching
// it on grows the texts where they have room and adds no overlap, no text outside its box and no
// missing glyph to any screen. The screenshots with larger text are kept (build folder,
// settings-screens/) to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/Game.h"
#include "gui/GuiFixture.h"
#include "gui/LayoutAudit.h"
#include "home/SettingsManager.h"
#include "match/GameManager.h"
#include "platform/device/LocalDate.h"
#include "platform/render/gl/GlInterfacePass.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScenePath.h"
#include "platform/ui/Text.h"
#include "profile/DailyTide.h"
#include "profile/LocalData.h"
#include "services/LanguageManager.h"
#include "services/SceneNames.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

using Key = std::tuple<LayoutFinding::Kind, std::string, std::string>;

class LargerTextScreensTest : public ScreenFixture, public ::testing::WithParamInterface<Language> {
 protected:
  int Width() const override { return 390; }
  int Height() const override { return 844; }
  void SetUp() override {
    ScreenFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    RegisterGame();
  }
  void TearDown() override {
    LocalData::settingsData.largerText = false;
    LocalData::ApplySettings();
    ScreenFixture::TearDown();
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(1.f / 60.f);
  }
  void LargerText(bool on) {
    LocalData::settingsData.largerText = on;
    LocalData::ApplySettings();
    if (SettingsManager* m = SettingsManager::instance.Get()) m->ShowSettings();
    Steps(2);
  }
  static std::set<Key> Keys(const std::vector<LayoutFinding>& found) {
    std::set<Key> keys;
    for (const LayoutFinding& f : found) keys.insert({f.kind, f.first, f.second});
    return keys;
  }
  // The screen as it stands, audited at both text sizes; larger text may add no finding.
  void Check(const std::string& screen) {
    const std::string language = LanguageName(GetParam());
    // The rivals' name labels swim with the rivals, over whatever lies there.
    LayoutAuditOptions options;
    options.ignore = {"Canvas/ClassicMode/GamePlay/Labels"};
    LargerText(false);
    const std::set<Key> before = Keys(AuditLayout(*engine, options));
    LargerText(true);
    const std::vector<LayoutFinding> after = AuditLayout(*engine, options);
    std::vector<LayoutFinding> added;
    for (const LayoutFinding& f : after)
      if (!before.count({f.kind, f.first, f.second})) added.push_back(f);
    EXPECT_TRUE(added.empty()) << DescribeFindings(screen + " with larger text", added);
    ASSERT_TRUE(SaveScreenshot(*backend, ScreenFile("settings-screens", screen + "-larger", language, 844)));
  }
  // The largest factor a shown text under `path` is drawn at over its own size.
  float MostGrown(const std::string& path) {
    GameObject* go = FindByScenePath(*engine, path);
    if (!go) return 0.f;
    std::vector<Text*> texts;
    go->GetComponentsInChildren<Text>(texts, false);
    const float s = Canvas::ScaleFactor();
    float most = 0.f;
    for (Text* t : texts)
      if (!t->GetText().empty())
        most = std::max(most, GlInterfacePass::DrawnScale(*t, s, t->transform->RectSize() * s));
    return most;
  }
};

TEST_P(LargerTextScreensTest, GrowsWhereThereIsRoomAndBreaksNoScreen) {
  LocalData::HandleGold(1234);
  // A week of tides, so that the card shows a best and its chart.
  for (int d = 0; d < 5; ++d) {
    DailyTide::StartMatch(LocalDate::Today() - 4 + d);
    DailyTide::RecordMatch(100 + 60 * d, 1 + d);
  }
  DailyTide::EndMatch();
  engine->LoadSceneNow(scenes::kBoot);
  LanguageManager::Ensure()->SetLanguage(GetParam());
  Steps(240);
  ASSERT_EQ(engine->ActiveSceneName(), scenes::kHome);
  Check("home");

  ASSERT_TRUE(TapPath(*engine, "Canvas/Side/SettingBtn"));
  Steps(40);
  Check("settings");
  // Texts with room grow by the whole factor: larger text is no mere switch.
  EXPECT_FLOAT_EQ(MostGrown("Canvas/SettingPanel/SettingDetail/Content"), SettingsData::kLargerText);
  EXPECT_FLOAT_EQ(Text::sizeScale, SettingsData::kLargerText);
  ASSERT_TRUE(TapPath(*engine, "Canvas/SettingPanel/SettingDetail/Content/CloseBtn"));
  Steps(40);

  ASSERT_TRUE(TapPath(*engine, "Canvas/Side/GrowUpBtn"));
  Steps(40);
  Check("upgrades");
  ASSERT_TRUE(TapPath(*engine, "Canvas/GrowUp/Content/Close"));
  Steps(60);

  ASSERT_TRUE(TapPath(*engine, "Canvas/Side/SkinBtn"));
  Steps(40);
  Check("skins");
  ASSERT_TRUE(TapPath(*engine, "Canvas/SkinShop/Panel/Body/CloseButton"));
  Steps(60);

  ASSERT_TRUE(TapPath(*engine, "Canvas/GoldInfo/AddGoldButton"));
  Steps(40);
  Check("more-coin");
  ASSERT_TRUE(TapPath(*engine, "Canvas/MoreCoin/Content/Close"));
  Steps(40);

  ASSERT_TRUE(TapPath(*engine, "Canvas/ShellInfo/InfoBtn"));
  Steps(70);
  Check("maps");
  ASSERT_TRUE(TapPath(*engine, "Canvas/AllMap/Close"));
  Steps(40);

  ASSERT_TRUE(TapPath(*engine, "Canvas/ClassicMode"));
  Steps(150);
  ASSERT_EQ(engine->ActiveSceneName(), scenes::kMain);
  Steps(240);  // past the countdown
  Check("match");
  GameManager* gm = GameManager::gm.Get();
  ASSERT_NE(gm, nullptr);
  gm->GameOver();
  Steps(90);
  Check("results");
}

INSTANTIATE_TEST_SUITE_P(Languages, LargerTextScreensTest,
                         ::testing::Values(Language::English, Language::Chinese, Language::Arabic,
                                           Language::ChineseTw),
                         [](const auto& info) { return std::string(LanguageName(info.param)); });

}  // namespace
