// Every home-side screen (home, the more-gold tip, the growth panel, the skin shop, the settings,
// the maps list, the island with its gold offer, its plot panel and build list, the upgrade panel
// and the question before a demolition) in each interface language on two
// phone sizes: the layout audit finds no overlapping text boxes or plates, no text outside its box
// and no missing glyph. The screenshots are kept (build folder, home-side/) to look at.
#include <gtest/gtest.h>

#include <cctype>

#include "game/Game.h"
#include "gui/GuiFixture.h"
#include "gui/LayoutAudit.h"
#include "island/BuildCanvas.h"
#include "island/BuildChild.h"
#include "island/content/IslandContent.h"
#include "platform/device/Input.h"
#include "platform/device/Localization.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/Renderers.h"
#include "platform/storage/DataDirectory.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScenePath.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "services/LanguageManager.h"
#include "services/SceneNames.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

struct SideCase {
  Language language;
  int width;
  int height;
};

class HomeSideLayoutTest : public ScreenFixture, public ::testing::WithParamInterface<SideCase> {
 protected:
  int Width() const override { return GetParam().width; }
  int Height() const override { return GetParam().height; }
  void SetUp() override {
    ScreenFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    DataDirectory::SetOverride(dataDir);
    island_content::SharedData() = island_content::ShippedData();
    RegisterGame();
  }
  void TearDown() override {
    DataDirectory::SetOverride({});
    ScreenFixture::TearDown();
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(1.f / 60.f);
  }
  // Screenshot and audit of the screen as it stands.
  void Check(const std::string& what) {
    const SideCase& c = GetParam();
    const std::string language = LanguageName(c.language);
    const std::string file = "home-side/" + what + "-" + language + "-" + std::to_string(c.width) + "x" +
                             std::to_string(c.height) + ".png";
    EXPECT_TRUE(SaveScreenshot(*backend, file));
    ExpectCleanLayout(*engine, what + " (" + language + ", " + std::to_string(c.width) + "x" +
                                   std::to_string(c.height) + ")");
    ExpectTranslated(what);
  }
  // In a language other than English, a shown text with a Latin word is one left untranslated
  // (the player's name excepted).
  void ExpectTranslated(const std::string& what) {
    if (GetParam().language == Language::English) return;
    std::vector<UiDrawItem> items;
    engine->GetSystem<EventSystem>().CollectDrawItems(items);
    for (const UiDrawItem& it : items) {
      if (!it.text || it.color.a < 0.05f) continue;
      const std::string path = ScenePathOf(it.graphic->gameObject);
      if (path.rfind("Canvas/UserName/", 0) == 0) continue;
      const std::string& s = it.text->GetText();
      for (size_t i = 0; i + 1 < s.size(); ++i)
        if (std::isalpha(static_cast<unsigned char>(s[i])) &&
            std::isalpha(static_cast<unsigned char>(s[i + 1]))) {
          ADD_FAILURE() << what << ": " << path << " \"" << s << "\" is not translated";
          break;
        }
    }
  }
  void Tap(const std::string& path, int frames) {
    ASSERT_TRUE(TapPath(*engine, path)) << path;
    Steps(frames);
  }
};

TEST_P(HomeSideLayoutTest, EveryScreenIsClean) {
  const SideCase& c = GetParam();
  LocalData::HandleMapCount(35);  // map 2 opens with the new-map tip, map 3 on its way
  LocalData::HandleGold(1234);
  engine->LoadSceneNow(scenes::kBoot);
  LanguageManager::Ensure()->SetLanguage(c.language);
  Steps(240);  // the bar, the home scene's load and the last second
  ASSERT_EQ(engine->ActiveSceneName(), scenes::kHome);
  Steps(30);
  Check("unlock-tip");
  Tap("Canvas/UnlockMapTip/Content/Button", 60);
  Check("home");

  Tap("Canvas/GoldInfo/AddGoldButton", 40);
  Check("more-gold");
  Tap("Canvas/MoreCoin/Content/Close", 40);

  Tap("Canvas/Side/GrowUpBtn", 40);
  Check("growth");
  Tap("Canvas/GrowUp/Content/Close", 60);

  Tap("Canvas/Side/SkinBtn", 40);
  Check("skins");
  Tap("Canvas/SkinShop/Panel/Body/List/Viewport/Content/WhirlpoolSkin/skin_red", 10);
  Check("skins-advert");
  Tap("Canvas/SkinShop/Panel/Body/CloseButton", 40);

  Tap("Canvas/Side/SettingBtn", 40);
  Check("settings");
  Tap("Canvas/SettingPanel/SettingDetail/Content/CloseBtn", 40);

  Tap("Canvas/ShellInfo/InfoBtn", 70);
  Check("maps");
  Tap("Canvas/AllMap/Close", 40);

  Tap("Canvas/Side/BuildBtn", 0);
  for (int i = 0; i < 600 && engine->ActiveSceneName() != island_content::kSceneName; ++i) Steps(1);
  ASSERT_EQ(engine->ActiveSceneName(), island_content::kSceneName);
  Steps(30);
  Check("island");
  Tap("Canvas/CoinFrame/AddBtn", 45);
  Check("island-gold");
  Tap("Canvas/MoreCoin/Panel/CloseBtn", 50);

  // An empty plot: the panel with the build list.
  GameObject* plot = FindByScenePath(*engine, "Island/Plot3");
  ASSERT_NE(plot, nullptr);
  auto* part = plot->transform.GetChild(0)->gameObject->GetComponentInChildren<BuildChild>();
  ASSERT_NE(part, nullptr);
  TapScreen(*engine, Vec2(Camera::Main()->WorldToScreen(part->GetComponent<Collider>()->Bounds().center)));
  Steps(45);
  ASSERT_TRUE(BuildCanvas::instance->switchListOpen);
  Check("plot-panel");
  Tap("Canvas/SwitchList/Main/CloseBtn", 70);

  // The starter building: the upgrade panel, and the question before a demolition.
  GameObject* starter = FindByScenePath(*engine, "Island/Plot1");
  ASSERT_NE(starter, nullptr);
  part = starter->transform.GetChild(0)->gameObject->GetComponentInChildren<BuildChild>();
  ASSERT_NE(part, nullptr);
  TapScreen(*engine, Vec2(Camera::Main()->WorldToScreen(part->GetComponent<Collider>()->Bounds().center)));
  Steps(45);
  Check("plot-upgrade");
  Tap("Canvas/SwitchList/Main/Content/UpgradeContent/DemolishBtn", 5);
  Check("demolish-confirm");
  (void)c;
}

INSTANTIATE_TEST_SUITE_P(
    Phones, HomeSideLayoutTest,
    ::testing::Values(SideCase{Language::English, 390, 844}, SideCase{Language::Chinese, 390, 844},
                      SideCase{Language::Arabic, 390, 844}, SideCase{Language::ChineseTw, 390, 844},
                      SideCase{Language::English, 360, 640}, SideCase{Language::Chinese, 360, 640},
                      SideCase{Language::Arabic, 360, 640}, SideCase{Language::ChineseTw, 360, 640},
                      // Narrow and tall: the name field at its narrowest.
                      SideCase{Language::English, 360, 840}, SideCase{Language::Arabic, 360, 840}),
    [](const auto& info) {
      return std::string(LanguageName(info.param.language)) + "_" + std::to_string(info.param.width) + "x" +
             std::to_string(info.param.height);
    });

}  // namespace
