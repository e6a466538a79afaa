// The skin shop and the settings panel drawn by the real renderer in each interface language:
// every text has its glyphs and fits its box. The screenshots are kept (build folder,
// panel-screens/) to look at.
#include <gtest/gtest.h>

#include "art/ArtLibrary.h"
#include "gui/GuiFixture.h"
#include "home/SettingsManager.h"
#include "home/SettingsPanel.h"
#include "home/SkinController.h"
#include "home/SkinShop.h"
#include "platform/app/App.h"
#include "platform/app/Backend.h"
#include "platform/device/Localization.h"
#include "platform/render/Renderer.h"
#include "platform/render/Renderers.h"
#include "platform/render/text/TextEngine.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/ScenePath.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "services/LanguageManager.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

// Builds one panel on a bare canvas, with no home scene around it, for each combination of panel,
// language and window height listed at the end. The test sets the language, opens the panel, lets
// it settle, keeps a screenshot and then checks that texts fit and neighbouring controls stay
// apart. A settings case ends there. A shop case goes on to scroll to the arrows and taps two of
// them, so its later steps depend on where the earlier ones left the list.
struct ScreenCase {
  const char* panel;  // "shop" or "settings"
  Language language;
  int height = 1280;  // of a 720 wide window; 1560 is a tall, narrow phone
};

class PanelScreensTest : public ScreenFixture, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  int Height() const override { return GetParam().height; }
  void SetUp() override {
    ScreenFixture::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // asked for here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    LocalData::GameInit();
    art::RegisterPictures();
  }
};

TEST_P(PanelScreensTest, EveryTextShowsAndFits) {
  const ScreenCase& c = GetParam();
  GameObject* cam = engine->CreateObject("Camera");
  cam->AddComponent<Camera>()->clearColor = Color(0.16f, 0.55f, 0.85f, 1.f);
  GameObject* canvas = MakeCanvas();
  LocalData::HandleGold(1234);
  const bool shop = std::string(c.panel) == "shop";
  if (shop) {
    BuildSkinShop(*canvas);
  } else {
    BuildSettingsPanel(*canvas);
  }
  // Set after the panel is built, so texts that already exist have to change their language too.
  LanguageManager::Ensure()->SetLanguage(c.language);
  engine->Step(1.f / 60.f);
  if (shop) {
    SkinController::sc->OpenSkin();
    // Forty frames, about 0.67 seconds, let the opening finish before a tap is aimed at an item.
    for (int i = 0; i < 40; ++i) engine->Step(1.f / 60.f);
    ASSERT_TRUE(
        TapPath(*engine, "Canvas/SkinShop/Panel/Body/List/Viewport/Content/WhirlpoolSkin/skin_green"));
  } else {
    SettingsManager::instance->OpenContent();
  }
  for (int i = 0; i < 40; ++i) engine->Step(1.f / 60.f);

  const std::string language = LanguageName(c.language);
  ASSERT_TRUE(SaveScreenshot(*backend, ScreenFile("panel-screens", c.panel, language, c.height)));
  ExpectTextsFit(*canvas, language);
  const std::string body = "Canvas/SkinShop/Panel/Body/";
  const std::string content = "Canvas/SettingPanel/SettingDetail/Content/";
  if (shop) {
    ExpectApart(*engine, {body + "Title", body + "GoldBox", body + "CloseButton"});
  } else {
    // The first letter of the row picks its button: "MusicRow/" pairs with MusicBtn, "SoundRow/"
    // with SoundBtn.
    for (const char* row : {"MusicRow/", "SoundRow/"})
      ExpectApart(*engine, {content + row + "Icon", content + row + "Label",
                            content + row + (row[0] == 'M' ? "MusicBtn" : "SoundBtn")});
    ExpectApart(*engine, {content + "Title", content + "CloseBtn"});
  }
  if (!shop) return;

  // The arrows, further down, with an advert skin chosen while no advert is ready.
  ASSERT_TRUE(DragPath(*engine, "Canvas/SkinShop/Panel/Body/List/Viewport", {0.f, 900.f}, 12));
  // A second and a half for the list to come to rest; a tap on a list still moving could miss the
  // arrow.
  for (int i = 0; i < 90; ++i) engine->Step(1.f / 60.f);
  ASSERT_TRUE(TapPath(*engine, "Canvas/SkinShop/Panel/Body/List/Viewport/Content/ArrowSkin/arrow_2"));
  for (int i = 0; i < 10; ++i) engine->Step(1.f / 60.f);
  ASSERT_TRUE(SaveScreenshot(*backend, ScreenFile("panel-screens", "shop-arrows", language, c.height)));
  ExpectTextsFit(*canvas, language);

  // The arrow in use: the in-use mark.
  ASSERT_TRUE(TapPath(*engine, "Canvas/SkinShop/Panel/Body/List/Viewport/Content/ArrowSkin/arrow_0"));
  for (int i = 0; i < 10; ++i) engine->Step(1.f / 60.f);
  ASSERT_TRUE(SaveScreenshot(*backend, ScreenFile("panel-screens", "shop-inuse", language, c.height)));
  ExpectTextsFit(*canvas, language);
}

// Cases without a height take the default 1280. The tall window is tried with Arabic on both
// panels and with Chinese in the shop only.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelScreensTest,
    ::testing::Values(ScreenCase{"shop", Language::English}, ScreenCase{"shop", Language::Chinese},
                      ScreenCase{"shop", Language::Arabic}, ScreenCase{"shop", Language::ChineseTw},
                      ScreenCase{"shop", Language::Arabic, 1560}, ScreenCase{"shop", Language::Chinese, 1560},
                      ScreenCase{"settings", Language::English}, ScreenCase{"settings", Language::Chinese},
                      ScreenCase{"settings", Language::Arabic}, ScreenCase{"settings", Language::ChineseTw},
                      ScreenCase{"settings", Language::Arabic, 1560}),
    [](const auto& info) {
      // The height belongs in the name: without it the two Arabic shop cases would share one, and
      // GoogleTest refuses duplicate names.
      return std::string(info.param.panel) + "_" + LanguageName(info.param.language) + "_" +
             std::to_string(info.param.height);
    });

}  // namespace
