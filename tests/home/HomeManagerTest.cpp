// The home screen as built by its scene: the profile on screen, the name field, the modes and
// their loads, the map list's unlocks and the growth upgrades, through taps on the real buttons.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>

#include "ads/AdsController.h"
#include "home/HomeManager.h"
#include "home/ScrollViewNevigation.h"
#include "home/SettingsManager.h"
#include "home/SkinController.h"
#include "match_ui/MenuManager.h"
#include "platform/app/ScriptValues.h"
#include "platform/assets/Assets.h"
#include "platform/device/Input.h"
#include "platform/device/Localization.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScenePath.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "profile/MapTable.h"
#include "services/LanguageManager.h"
#include "services/SceneNames.h"
#include "support/KillAtEveryWrite.h"
#include "support/MatchFixture.h"
#include "support/UiDriver.h"
#include "support/Unprivileged.h"

using namespace tw;

namespace {

// Both prefixes end in a slash, so a child's path is made by plain joining: kList +
// "Map3/Content/Name".
const std::string kList = "Canvas/AllMap/ScrollView/Viewport/Content/";
const std::string kGrow = "Canvas/GrowUp/Content/";

// The helpers look objects up by scene path at each call, so they keep working after a scene is
// rebuilt. The home pointer does not: it is null until Visit runs and is fetched again by each
// Visit, so a test calls Visit before it uses home, and sets up the profile before that.
class HomeTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    LocalData::canvasWidth = 1080.f;
  }
  // A home visit: the scene built as an immediate load does it, then its first frame.
  void Visit() {
    engine->LoadSceneNow(scenes::kHome);
    StepFrames(2);
    home = HomeManager::hg.Get();
    // A failed ASSERT in a helper returns from the helper alone; the calling test runs on.
    ASSERT_NE(home, nullptr);
  }
  // A missing object or component gives "<missing>" instead of a crash, so a wrong path fails with
  // a readable text. Inside the class this method hides the component type of the same name, hence
  // tw::Text in the body and in the tests.
  std::string Text(const std::string& path) const {
    GameObject* go = FindByScenePath(*engine, path);
    auto* t = go ? go->GetComponent<tw::Text>() : nullptr;
    return t ? t->GetText() : "<missing>";
  }
  // Asks for the whole chain of parents to be active, so an active child of a hidden panel counts
  // as hidden. A path that does not exist gives false as well, so a renamed object also satisfies
  // EXPECT_FALSE.
  bool Shown(const std::string& path) const {
    GameObject* go = FindByScenePath(*engine, path);
    return go && go->ActiveInHierarchy();
  }
  void Tap(const std::string& path) { ASSERT_TRUE(TapPath(*engine, path)) << path; }
  HomeManager* home = nullptr;
};

// With nothing stored, the size, growth rate and speed are each 1 and the upgrade level is 1,
// which makes the size row the next to be raised, for gold.
TEST_F(HomeTest, AFreshProfileShowsGoldNameAndTheFirstUpgrade) {
  Visit();
  EXPECT_EQ(Text("Canvas/GoldInfo/Gold"), "0");
  EXPECT_EQ(Text("Canvas/UserName/Text"), "RizedAdaverovo");
  EXPECT_EQ(Text("Canvas/ShellInfo/ShellCount"), "0");
  auto* img = FindByScenePath(*engine, "Canvas/Player/Image")->GetComponent<Image>();
  EXPECT_EQ(img->sprite, Assets::Get<Sprite>("Skin/skin_blue"));

  Tap("Canvas/Side/GrowUpBtn");
  StepSeconds(0.6f);
  EXPECT_EQ(home->OpenPanel(), "growUp");
  EXPECT_EQ(Text(kGrow + "Attribute/DefaultSize/Info/Detail"), "1");
  // Growth rate and speed are shown as 100 plus the stored number, so a stored 1 reads 101%. The
  // size is shown as it is.
  EXPECT_EQ(Text(kGrow + "Attribute/GrowthRate/Info/Detail"), "101%");
  EXPECT_EQ(Text(kGrow + "Attribute/MoveSpeed/Info/Detail"), "101%");
  // The box previews the value after the next upgrade: the size goes from 1 to 2.
  EXPECT_EQ(Text(kGrow + "Attribute/UpgradeBox/Upgrade/Text"), "2");
  EXPECT_TRUE(Shown(kGrow + "UpgradeGold"));
  EXPECT_TRUE(Shown(kGrow + "Price/Coin"));
  EXPECT_FALSE(Shown(kGrow + "UpgradeAd"));
  EXPECT_FALSE(Shown(kGrow + "Price/Ad"));
  GameObject* marker = FindByScenePath(*engine, kGrow + "Attribute/UpgradeBox");
  GameObject* sizeRow = FindByScenePath(*engine, kGrow + "Attribute/DefaultSize");
  // The upgrade box stands at the height of the row whose turn it is. That row has full scale,
  // while the speed row, which is not next, is drawn at 0.9.
  EXPECT_FLOAT_EQ(marker->transform.AnchoredPosition().y, sizeRow->transform.AnchoredPosition().y);
  EXPECT_FLOAT_EQ(sizeRow->transform.LocalScale().x, 1.f);
  EXPECT_FLOAT_EQ(FindByScenePath(*engine, kGrow + "Attribute/MoveSpeed")->transform.LocalScale().x, 0.9f);
}

TEST_F(HomeTest, TheEditedNameIsStoredAlsoWhenEmptied) {
  Visit();
  Tap("Canvas/UserName");
  // Typing goes on after the stored name instead of replacing it.
  TypeText(*engine, "Ana");
  PressKey(*engine, Key::Enter);
  EXPECT_EQ(LocalData::userName, "RizedAdaverovoAna");
  EXPECT_EQ(PreferenceStore::GetString("UserName", "?"), "RizedAdaverovoAna");

  Tap("Canvas/UserName");
  // The name now has 14 + 3 = 17 letters, so 20 presses empty it and the last three meet an empty
  // field.
  for (int i = 0; i < 20; ++i) PressKey(*engine, Key::Backspace);
  PressKey(*engine, Key::Enter);
  EXPECT_EQ(LocalData::userName, "");
  // The fallback "?" tells a stored empty name from a key that was not written.
  EXPECT_EQ(PreferenceStore::GetString("UserName", "?"), "");
}

// Mode buttons: the mode is stored before the load starts, the overlay shows the load's progress
// with two decimals and then "100%", and a second tap while the load runs changes nothing.
TEST_F(HomeTest, ModesStoreTheModeAndLoadTheMatchBehindTheOverlayOnce) {
  // Starts from another mode than the one tapped, so that "Single" in the store can come from the
  // tap alone.
  LocalData::SetGameMode("Classic");
  Visit();
  Tap("Canvas/SingleMode");
  EXPECT_EQ(PreferenceStore::GetString("Mode", "?"), "Single");
  EXPECT_TRUE(Shown("Canvas/LoadScene"));
  EXPECT_TRUE(home->IsLoading());
  Tap("Canvas/ClassicMode");  // the overlay is over it; the handler refuses it too
  // These calls go past the overlay, which would catch a tap, and so reach the handlers' own
  // refusal while a load runs. Without it the mode would turn to Classic under a match loading as
  // Single.
  home->ClassicModeButton();
  home->GoToBuild();
  EXPECT_EQ(LocalData::curMode, "Single");

  std::vector<std::string> texts;
  // Bounded at 240 frames so that a load that hangs fails the scene check below instead of
  // blocking the run.
  for (int i = 0; i < 240 && engine->ActiveSceneName() == scenes::kHome; ++i) {
    StepFrames(1);
    // The scene may have changed during this very frame. The overlay is then gone, and reading it
    // would add "<missing>" as the last text.
    if (engine->ActiveSceneName() != scenes::kHome) break;
    std::string t = Text("Canvas/LoadScene/LoadingText");
    // Repeats are dropped, so the list holds each change of the text once, in order.
    if (texts.empty() || texts.back() != t) texts.push_back(t);
  }
  EXPECT_EQ(engine->ActiveSceneName(), scenes::kMain);
  // Three texts are the least that show progress: a start, something between, and "100%".
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts.back(), "100%");
  bool sawDecimals = false;
  for (size_t i = 0; i + 1 < texts.size(); ++i) {
    const std::string& t = texts[i];
    ASSERT_GE(t.size(), 5u) << t;
    // The point is the fourth character from the end: "45.00%" has six characters, so it is at
    // index 2. The size check above keeps the subtraction from wrapping; "0.00%", with five, is
    // the shortest text that fits.
    EXPECT_EQ(t.substr(t.size() - 4, 1), ".") << t;  // "45.00%"
    if (t != "0.00%") sawDecimals = true;
  }
  EXPECT_TRUE(sawDecimals) << "the bar moves while the match loads";
  EXPECT_EQ(LocalData::curMode, "Single");
}

// Both buttons ask for a scene in the same frame. The first request wins, so the game lands on
// home, and the second is turned away with a log line.
TEST_F(HomeTest, TheResultsButtonsStartOneLoadWhateverIsTappedNext) {
  StartMatch("Classic");
  MenuManager* m = menu();
  ASSERT_NE(m, nullptr);
  m->BackHomeButton();
  m->PlayAgain();  // a second tap in the same frame
  StepFrames(1);
  EXPECT_EQ(engine->ActiveSceneName(), scenes::kHome);
  EXPECT_GE(LogCount("already pending"), 1);
}

TEST_F(HomeTest, TheMoreCoinTipFadesAndItsAdvertPaysThreeHundredGold) {
  Visit();
  Tap("Canvas/GoldInfo/AddGoldButton");
  StepSeconds(0.6f);
  auto* group = FindByScenePath(*engine, "Canvas/MoreCoin")->GetComponent<CanvasGroup>();
  // Read after 0.6 s, when the fade in is over.
  EXPECT_FLOAT_EQ(group->alpha, 1.f);
  // No advert is ready without a coordinator: the button rests and shows its "NoAd" mark.
  ASSERT_FALSE(AdsController::RewardLoaded());
  EXPECT_FALSE(
      FindByScenePath(*engine, "Canvas/MoreCoin/Content/AddCoinBtn")->GetComponent<Button>()->interactable);
  EXPECT_TRUE(Shown("Canvas/MoreCoin/Content/AddCoinBtn/NoAd"));
  // The mark takes the button's face: its label does not show through.
  EXPECT_FALSE(Shown("Canvas/MoreCoin/Content/AddCoinBtn/Label"));
  EXPECT_FALSE(Shown("Canvas/MoreCoin/Content/AddCoinBtn/Icon"));
  EXPECT_EQ(home->OpenPanel(), "moreCoin");
  // Grants the reward directly, as no advert can be shown here. The same call pays the gold,
  // refreshes the label and starts closing the tip.
  AdsController::Grant(ShowAdType::Coin);
  EXPECT_EQ(LocalData::curGold, 300);
  EXPECT_EQ(Text("Canvas/GoldInfo/Gold"), "300");
  // The two steps of 0.3 s bracket the fade out: the panel is still active halfway and inactive at
  // 0.6 s.
  StepSeconds(0.3f);
  EXPECT_TRUE(Shown("Canvas/MoreCoin")) << "hidden only after the fade";
  StepSeconds(0.3f);
  EXPECT_FALSE(Shown("Canvas/MoreCoin"));
}

// One visit to home: the shells owned and the map unlocked beforehand, then the map that must be
// current afterwards and the name on the tip.
struct MapCase {
  int shells;
  int storedMap;
  int mapAfter;
  const char* tipName;  // null: no tip
};

class MapUnlockTest : public HomeTest, public ::testing::WithParamInterface<MapCase> {};

// The visit itself works out the unlocks, so shells and map are set before it. With 130 shells and
// map 1 stored, the thresholds 30, 70 and 120 are all passed at once: the current map jumps to 4
// and the one tip names map 4, not maps 2 and 3.
TEST_P(MapUnlockTest, ShellsUnlockMapsWithOneTipForTheHighest) {
  const MapCase& c = GetParam();
  LocalData::HandleMapCount(c.shells);
  LocalData::UnlockMap(c.storedMap);
  Visit();
  home->OpenAllMap();  // the list's slashes are drawn once it shows
  StepFrames(1);
  const int thresholds[] = {0, 30, 70, 120, 180, 250};  // a map added later needs more than these
  for (int i = 0; i < map_table::kCount; ++i) {
    // The first six thresholds are written out, so a changed table row fails here. Rows past the
    // sixth are checked against the table itself.
    const int threshold = i < std::ssize(thresholds) ? thresholds[i] : map_table::kRows[i].shellsNeeded;
    const std::string entry = kList + "Map" + std::to_string(i + 1) + "/";
    // The raw title joins the numbers with a z: 35 shells at the second map give "35z30", which
    // the child object shows as "35 / 30".
    EXPECT_EQ(Text(entry + "Title/Text"), std::to_string(c.shells) + "z" + std::to_string(threshold));
    // The title's letter is drawn as a slash; the title itself is not drawn over it.
    EXPECT_EQ(Text(entry + "Title/Text/Shown"),
              "\xE2\x80\x8E" + std::to_string(c.shells) + " / " + std::to_string(threshold));
    EXPECT_EQ(FindByScenePath(*engine, entry + "Title/Text")->GetComponent<tw::Text>()->color.a, 0.f);
    // Reaching the threshold exactly is enough: 250 shells open the sixth map.
    const bool open = c.shells >= threshold;
    EXPECT_EQ(FindByScenePath(*engine, entry + "Title/UnLock")->ActiveSelf(), open) << i;
    EXPECT_EQ(FindByScenePath(*engine, entry + "Content/Lock")->ActiveSelf(), !open) << i;
    if (!open) {
      auto* bar = FindByScenePath(*engine, entry + "Content/Lock/Progress")->GetComponent<Slider>();
      // The bar is the share of the shells needed: 35 of 70 gives 0.5. The casts keep the division
      // from being done in whole numbers, which would give 0. A threshold of 0 does not get here,
      // since its map is open.
      EXPECT_FLOAT_EQ(bar->Value(), static_cast<float>(c.shells) / static_cast<float>(threshold)) << i;
    }
  }
  // Memory and store must agree, or the unlock would be lost or announced again at the next start.
  EXPECT_EQ(LocalData::curMap, c.mapAfter);
  EXPECT_EQ(PreferenceStore::GetInt("Map", -1), c.mapAfter);
  EXPECT_EQ(Shown("Canvas/UnlockMapTip"), c.tipName != nullptr);
  if (c.tipName) {
    EXPECT_EQ(Text("Canvas/UnlockMapTip/Content/NewMap/Name"), c.tipName);
  }
  auto* current = FindByScenePath(*engine, kList + "Map" + std::to_string(c.mapAfter))->GetComponent<Image>();
  EXPECT_EQ(current->sprite, Assets::Get<Sprite>("UI/Home/MapRowCurrent"));

  // The next visit with the same shells shows no tip.
  Visit();
  // The first visit stored the new map as current, so the same shells now unlock nothing beyond
  // it.
  EXPECT_FALSE(Shown("Canvas/UnlockMapTip"));
  EXPECT_EQ(LocalData::curMap, c.mapAfter);
}

INSTANTIATE_TEST_SUITE_P(Shells, MapUnlockTest,
                         ::testing::Values(MapCase{0, 1, 1, nullptr}, MapCase{35, 1, 2, "Undersea"},
                                           MapCase{130, 1, 4, "Vocation"}, MapCase{250, 1, 6, "Undersea2"},
                                           MapCase{130, 4, 4, nullptr}));

// In Arabic the parts that have a reading direction turn round: close buttons move to the panels'
// left corners, the switches' knobs turn over, and the language arrows swap sides (back on the
// right, pointing right). English puts them back. (A panel first shown after a change of language
// takes its place when it wakes.)
TEST_F(HomeTest, InArabicCloseButtonsSwitchesAndArrowsAreMirrored) {
  // turnsOver marks parts whose picture has a direction: besides changing sides they are flipped
  // by an x scale of -1. A close button looks the same both ways and just moves.
  struct Part {
    const char* path;
    bool turnsOver;
  };
  const Part parts[] = {
      {"Canvas/GrowUp/Content/Close", false},
      {"Canvas/MoreCoin/Content/Close", false},
      {"Canvas/AllMap/Close", false},
      {"Canvas/SettingPanel/SettingDetail/Content/CloseBtn", false},
      {"Canvas/SettingPanel/SettingDetail/Content/MusicRow/MusicBtn", true},
      {"Canvas/SettingPanel/SettingDetail/Content/SoundRow/SoundBtn", true},
      {"Canvas/SettingPanel/SettingDetail/Content/LanguageRow/PrevBtn", true},
      {"Canvas/SettingPanel/SettingDetail/Content/LanguageRow/NextBtn", true},
  };
  // Across from the parent's middle, in the parent's own units (panels may be scaled to 0 at rest).
  auto side = [&](const char* path) {
    GameObject* go = FindByScenePath(*engine, path);
    EXPECT_NE(go, nullptr) << path;
    // An ASSERT cannot be used in a function that returns a value, so the missing part is reported
    // above and 0 returned, which counts as not on the right.
    if (!go) return 0.f;
    Transform& t = go->transform;
    const Vec2 parent = t.Parent()->RectSize();
    const Vec2 anchor = (t.Rect().anchorMin + t.Rect().anchorMax) * 0.5f;
    // Distance of the part's centre from the parent's middle, positive to the right. In a parent
    // 100 wide, a part anchored at 1 with position -10 and a centred pivot gives 0.5 * 100 - 10 =
    // 40. Mirrored, with anchor 0 and position 10, it gives -40. The last term corrects for a
    // pivot that is off centre.
    return (anchor.x - 0.5f) * parent.x + t.AnchoredPosition().x + (0.5f - t.Rect().pivot.x) * t.RectSize().x;
  };
  // English comes second so that its pass checks that the mirroring is undone, not just absent.
  for (Language language : {Language::Arabic, Language::English}) {
    LanguageManager::Ensure()->SetLanguage(language);
    Visit();
    const bool rtl = language == Language::Arabic;
    for (const Part& p : parts) {
      SCOPED_TRACE(std::string(p.path) + (rtl ? " in Arabic" : " in English"));
      // In English PrevBtn is the one part of the list on the left. Comparing with != flips the
      // expectation for Arabic: PrevBtn gives false != true, so right; a close button gives true
      // != true, so left.
      const bool leftToRightOnRight = std::string(p.path).find("PrevBtn") == std::string::npos;
      EXPECT_EQ(side(p.path) > 0.f, leftToRightOnRight != rtl) << side(p.path);
      if (p.turnsOver) {
        EXPECT_EQ(FindByScenePath(*engine, p.path)->transform.LocalScale().x, rtl ? -1.f : 1.f);
      }
    }
  }
}

TEST_F(HomeTest, TheTipClosesOnItsButtonAndNamesTheMapInChinese) {
  LocalData::HandleMapCount(35);
  // The language holder keeps the profile's Chinese flag in step with the language.
  LanguageManager::Ensure()->SetLanguage(Language::Chinese);
  Visit();
  EXPECT_EQ(Text("Canvas/UnlockMapTip/Content/NewMap/Name"), "海底世界");
  StepSeconds(0.6f);
  Tap("Canvas/UnlockMapTip/Content/Button");
  // The tip must still be there 0.5 s after the tap and be gone at 0.9 s, so its closing takes
  // longer than that of the more-coin tip.
  StepSeconds(0.5f);
  EXPECT_TRUE(Shown("Canvas/UnlockMapTip"));
  StepSeconds(0.4f);
  EXPECT_FALSE(Shown("Canvas/UnlockMapTip"));
  LanguageManager::Instance->SetLanguage(Language::English);
}

struct TipLanguageCase {
  Language language;
  const char* name;
};

class UnlockTipLanguageTest : public HomeTest, public ::testing::WithParamInterface<TipLanguageCase> {};

// 75 shells pass the threshold of 70 but not 120, so the tip is about map 3 and its name can be
// compared with the Map3 row of the list.
TEST_P(UnlockTipLanguageTest, TheTipNamesTheMapAsTheMapListDoes) {
  LocalData::HandleMapCount(75);
  LanguageManager::Ensure()->SetLanguage(GetParam().language);
  Visit();
  EXPECT_EQ(Text("Canvas/UnlockMapTip/Content/NewMap/Name"), GetParam().name);
  EXPECT_EQ(Text(kList + "Map3/Content/Name"), GetParam().name);
  // A change of language while the tip shows renames it too.
  LanguageManager::Instance->SetLanguage(Language::English);
  EXPECT_EQ(Text("Canvas/UnlockMapTip/Content/NewMap/Name"), "Industry");
}

INSTANTIATE_TEST_SUITE_P(Languages, UnlockTipLanguageTest,
                         ::testing::Values(TipLanguageCase{Language::English, "Industry"},
                                           TipLanguageCase{Language::Chinese, "工业区"},
                                           TipLanguageCase{Language::Arabic, "المنطقة الصناعية"},
                                           TipLanguageCase{Language::ChineseTw, "工業區"}));

// The back key (Escape, the phone's back button) on home: what is on top closes first.
class HomeBackKeyTest : public HomeTest {
 protected:
  // One press of the back key, and whether the app's frame would end the run on it.
  bool PressBackQuits() {
    Input::PushKey(Key::Escape);
    StepFrames(1);
    // Nothing is quit here; the three conditions are just read in the frame of the press. A panel
    // that takes the key must make the first one false, and an open text field stops the quit too.
    return Input::BackButtonQuits() && Input::GetKeyDown(Key::Escape) && !Input::TextInputWanted();
  }
  // OpenPanel speaks for the home screen's own panels. The skin shop and the settings keep their
  // own open state, so all three are asked. Both objects must exist, which a visit to home sees
  // to.
  bool Bare() const {
    return home->OpenPanel() == "none" && !SkinController::sc->IsOpen() &&
           !SettingsManager::instance->IsOpen();
  }
};

// The panel name serves as the test's suffix, so it must be letters, digits or underscores and
// differ from the others. The test does not compare it with OpenPanel.
struct BackCase {
  const char* panel;
  const char* openTap;  // null: the tip of a map just unlocked
};

class HomeBackPanelTest : public HomeBackKeyTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(HomeBackPanelTest, TheBackKeyClosesThePanelAndQuitsOnlyFromTheBareScreen) {
  const BackCase& c = GetParam();
  // 35 shells pass the threshold of 30, so the visit opens the tip of map 2 without a tap.
  if (!c.openTap) LocalData::HandleMapCount(35);
  Visit();
  ASSERT_NE(SkinController::sc.Get(), nullptr);
  ASSERT_NE(SettingsManager::instance.Get(), nullptr);
  if (c.openTap) Tap(c.openTap);
  StepSeconds(0.6f);
  ASSERT_FALSE(Bare());
  EXPECT_FALSE(PressBackQuits());
  // A full second covers the slowest panel here, the unlock tip, which may take up to 0.9 s to
  // close.
  StepSeconds(1.f);
  EXPECT_TRUE(Bare()) << home->OpenPanel();
  // The first press was spent on the panel; with nothing left open, the second is free to end the
  // run.
  EXPECT_TRUE(PressBackQuits());
}

INSTANTIATE_TEST_SUITE_P(Panels, HomeBackPanelTest,
                         ::testing::Values(BackCase{"settings", "Canvas/Side/SettingBtn"},
                                           BackCase{"skins", "Canvas/Side/SkinBtn"},
                                           BackCase{"growUp", "Canvas/Side/GrowUpBtn"},
                                           BackCase{"allMap", "Canvas/ShellInfo/InfoBtn"},
                                           BackCase{"moreCoin", "Canvas/GoldInfo/AddGoldButton"},
                                           BackCase{"unlockMapTip", nullptr}),
                         [](const auto& info) { return std::string(info.param.panel); });

// The tip belongs to the home screen and the shop to SkinController, so one press must not reach
// both. Each press closes one layer, and neither counts as a quit.
TEST_F(HomeBackKeyTest, StackedPanelsCloseTopFirstAndALoadIsNotQuit) {
  Visit();
  Tap("Canvas/Side/SkinBtn");
  StepSeconds(0.6f);
  home->OpenTips();  // what the shop opens when the gold does not reach
  StepSeconds(0.6f);
  EXPECT_FALSE(PressBackQuits());
  StepSeconds(0.6f);
  EXPECT_EQ(home->OpenPanel(), "none");
  EXPECT_TRUE(SkinController::sc->IsOpen()) << "the shop under the tip stays";
  EXPECT_FALSE(PressBackQuits());
  StepSeconds(0.6f);
  EXPECT_TRUE(Bare());

  Tap("Canvas/ClassicMode");
  ASSERT_TRUE(home->IsLoading());
  // With a load running no panel is open, yet the key must neither end the run nor cancel the
  // load.
  EXPECT_FALSE(PressBackQuits());
  EXPECT_TRUE(home->IsLoading());
}

TEST_F(HomeTest, AStoredMapOutsideTheListIsClampedOnRead) {
  for (int stored : {0, 9}) {
    PreferenceStore::SetInt("Map", stored);
    // Store and memory both get the bad number, so the visit meets it whichever of them it reads.
    LocalData::curMap = stored;
    Visit();
    // Below the range goes to 1, above it to the last map. The 9 is outside just as long as the
    // table has fewer than nine maps.
    EXPECT_EQ(LocalData::curMap, stored < 1 ? 1 : map_table::kCount);
    EXPECT_GE(LogCount("outside 1.." + std::to_string(map_table::kCount)), 1);
  }
}

TEST_F(HomeTest, TheListScrollsToTheCurrentMapOnlyAlongTheAxisThatCanMove) {
  // 200 shells pass 180 but not 250, so map 5 is open, far enough down the list to need scrolling.
  LocalData::HandleMapCount(200);
  LocalData::UnlockMap(5);
  Visit();
  Tap("Canvas/ShellInfo/InfoBtn");
  StepSeconds(1.f);
  auto* scroll = FindByScenePath(*engine, "Canvas/AllMap/ScrollView")->GetComponent<ScrollRect>();
  // Cells are as wide as the list: the horizontal position stays, the vertical one moves down.
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0.f);
  EXPECT_LT(scroll->NormalizedPosition().y, 0.5f);
  // A position worked out as a share of the room to move would divide by zero on the axis that has
  // none, and nan would spread into the layout.
  EXPECT_EQ(LogCount("nan"), 0);
  // Map 5's entry is in the viewport now.
  Vec2 lo, hi, vlo, vhi;
  FindByScenePath(*engine, kList + "Map5")->transform.WorldRect(lo, hi);
  FindByScenePath(*engine, "Canvas/AllMap/ScrollView/Viewport")->transform.WorldRect(vlo, vhi);
  // The row must lie wholly inside the viewport, with one unit of slack for rounding.
  EXPECT_GE(lo.y, vlo.y - 1.f);
  EXPECT_LE(hi.y, vhi.y + 1.f);
}

// Walks one full round of the upgrades: size for 1000 gold at level 1, growth rate for 1000 at
// level 2, speed for an advert at level 3, then back to level 1.
TEST_F(HomeTest, UpgradesCostGoldExceptTheAdvertStepAndNeverChargeWithoutOne) {
  Visit();
  Tap("Canvas/Side/GrowUpBtn");
  StepSeconds(0.6f);
  // HandleGold adds to the balance. 999 is one short of the price, and the single coin added later
  // makes it exactly enough, so both sides of the comparison are covered.
  LocalData::HandleGold(999);
  Tap(kGrow + "UpgradeGold");
  StepSeconds(0.6f);
  EXPECT_EQ(LocalData::curGold, 999) << "short of gold: nothing spent";
  EXPECT_EQ(LocalData::curDefaultSize, 1);
  EXPECT_TRUE(Shown("Canvas/MoreCoin"));
  home->CloseTips();
  StepSeconds(0.6f);

  LocalData::HandleGold(1);
  Tap(kGrow + "UpgradeGold");
  EXPECT_EQ(LocalData::curGold, 0);
  EXPECT_EQ(LocalData::curDefaultSize, 2);
  EXPECT_EQ(LocalData::curGrowUpLevel, 2);
  EXPECT_EQ(Text(kGrow + "Attribute/DefaultSize/Info/Detail"), "2");
  // The box has moved on to the growth rate: stored 1 now, 2 after the upgrade, shown as 102%.
  EXPECT_EQ(Text(kGrow + "Attribute/UpgradeBox/Upgrade/Text"), "102%");
  EXPECT_FLOAT_EQ(FindByScenePath(*engine, kGrow + "Attribute/UpgradeBox")->transform.AnchoredPosition().y,
                  FindByScenePath(*engine, kGrow + "Attribute/GrowthRate")->transform.AnchoredPosition().y);

  LocalData::HandleGold(1000);
  Tap(kGrow + "UpgradeGold");
  EXPECT_EQ(LocalData::curGrowthRate, 2);
  EXPECT_EQ(LocalData::curGrowUpLevel, 3);
  EXPECT_FALSE(Shown(kGrow + "UpgradeGold"));
  EXPECT_FALSE(Shown(kGrow + "Price/Coin"));
  EXPECT_TRUE(Shown(kGrow + "UpgradeAd"));
  EXPECT_TRUE(Shown(kGrow + "Price/Ad"));
  LocalData::HandleGold(5000);
  home->UpgradeCoin();  // the gold button is hidden at this level; a stray call pays nothing
  EXPECT_EQ(LocalData::curGold, 5000);
  EXPECT_EQ(LocalData::curMoveSpeed, 1);

  // The reward takes the step of level 3 without touching the gold and wraps the level round to 1,
  // which brings the gold button back.
  AdsController::Grant(ShowAdType::UpgradeGrowUp);
  EXPECT_EQ(LocalData::curMoveSpeed, 2);
  EXPECT_EQ(LocalData::curGrowUpLevel, 1);
  EXPECT_TRUE(Shown(kGrow + "UpgradeGold"));
}

// Levels outside 1 to 3 are read as 1, whether too low or too high, so the size is next in each
// round. A size of 0 steps to 5 and not to 1, and the preview must promise the same value that the
// paid upgrade then gives.
TEST_F(HomeTest, StoredUpgradeValuesOutsideTheirRangeAreReadSafely) {
  LocalData::curDefaultSize = 0;
  for (int level : {0, -3, 7}) {
    LocalData::curGrowUpLevel = level;
    LocalData::curGold = 1000;
    Visit();
    EXPECT_EQ(LocalData::curGrowUpLevel, 1);
    EXPECT_EQ(Text(kGrow + "Attribute/UpgradeBox/Upgrade/Text"), "5") << "a value of 0 previews 5";
    home->UpgradeCoin();
    EXPECT_EQ(LocalData::curGold, 0) << "a paid upgrade is a real step";
    EXPECT_EQ(LocalData::curDefaultSize, 5);
    // Undoes the upgrade so that the next level starts from a size of 0 again.
    LocalData::curDefaultSize = 0;
  }
}

TEST_F(HomeTest, StoredNumbersPastWhatPlayReachesAreClampedAndAnUpgradeAtTheCeilingCostsNothing) {
  struct Case {
    const char* key;
    int32_t stored;
    int32_t level;
    const char* row;      // the attribute row that shows the key
    const char* shown;    // that row's text
    const char* preview;  // the upgrade box's text
    int32_t goldAfter;    // after one gold upgrade from 1000 (the gold row stands for itself)
  };
  // Upgrade values stop at 1000000, shown as 1000100% where 100 is added. INT32_MAX - 99 is the
  // smallest number to which adding 100 overflows, by exactly one. 999999 still has one paid step
  // left. A speed at the ceiling does not block the purchase at level 1, because that raises the
  // size.
  const Case cases[] = {
      {"DefaultSize", INT32_MAX, 1, "DefaultSize", "1000000", "1000000", 1000},
      {"DefaultSize", 999999, 1, "DefaultSize", "999999", "1000000", 0},
      {"GrowthRate", INT32_MAX, 2, "GrowthRate", "1000100%", "1000100%", 1000},
      {"GrowthRate", INT32_MAX - 99, 2, "GrowthRate", "1000100%", "1000100%", 1000},
      {"MoveSpeed", INT32_MAX, 1, "MoveSpeed", "1000100%", "2", 0},
      {"Gold", -5, 1, nullptr, "0", "2", 0},
      {"Gold", INT32_MIN, 1, nullptr, "0", "2", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    // Leaves the case's two keys as the whole store, so that all else comes from the defaults.
    PreferenceStore::DeleteAll();
    PreferenceStore::SetInt(c.key, c.stored);
    PreferenceStore::SetInt("CurGrowUpLevel", c.level);
    // The log still holds the lines of earlier cases and some keys come twice, so the count is
    // taken as a difference.
    const int clampsBefore = LogCount(std::string("\"") + c.key + "\"");
    LocalData::GameInit();
    const bool clamped = c.stored < 0 || c.stored > LocalData::kUpgradeMost;
    EXPECT_EQ(LogCount(std::string("\"") + c.key + "\"") - clampsBefore, clamped ? 1 : 0)
        << "one line a clamp";
    // Clamping changes the value in memory; reading alone does not write the store.
    EXPECT_EQ(PreferenceStore::GetInt(c.key, 0), c.stored) << "kept until the next write of the key";
    Visit();
    if (c.row) {
      EXPECT_EQ(Text(kGrow + "Attribute/" + c.row + "/Info/Detail"), c.shown);
    } else {
      EXPECT_EQ(Text("Canvas/GoldInfo/Gold"), c.shown);
    }
    EXPECT_EQ(Text(kGrow + "Attribute/UpgradeBox/Upgrade/Text"), c.preview);
    // The balance is added to, not set, so the result depends on the clamp: from 0 it becomes 1000
    // and buys the upgrade, while a -5 left in place would give 995 and buy nothing.
    if (!c.row) LocalData::HandleGold(1000);
    if (c.row) LocalData::curGold = 1000;
    home->UpgradeCoin();
    EXPECT_EQ(LocalData::curGold, c.goldAfter);
    // An unchanged 1000 stands for a refused step, which must leave the level alone too. The cases
    // use levels 1 and 2, so level + 1 does not have to wrap.
    EXPECT_EQ(LocalData::curGrowUpLevel, c.goldAfter == 1000 ? c.level : c.level + 1)
        << "a step at the ceiling is not taken";
  }
}

// Gold, level and the raised value reach the store together or not at all, whichever write the
// app dies at.
TEST_F(HomeTest, AnUpgradeKilledAtAnyWriteLeavesTheWholeOldOrTheWholeNewProfile) {
  struct Case {
    const char* name;
    int32_t level;
    bool advert;
  };
  const Case cases[] = {
      {"size for gold", 1, false}, {"growth rate for gold", 2, false}, {"speed for an advert", 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Adds the difference, so each case starts at exactly 1500 whatever the one before left: from
    // 500 it adds 1000.
    LocalData::HandleGold(1500 - LocalData::curGold);
    LocalData::HandleCurGrowUpLevel(c.level);
    Visit();
    KillTrials t = KillAtEveryWrite(
        dataDir / "prefs.db", {"Gold", "CurGrowUpLevel", "DefaultSize", "GrowthRate", "MoveSpeed"}, [&] {
          if (c.advert) {
            AdsController::Grant(ShowAdType::UpgradeGrowUp);
          } else {
            home->UpgradeCoin();
          }
        });
    // A gold upgrade writes gold, level and the raised value. The advert's step costs no gold and
    // so has one write fewer.
    EXPECT_EQ(t.writes, c.advert ? 2 : 3);
    // One trial for each write, and one more that dies after the last, when the new profile must
    // be found.
    EXPECT_EQ(t.trials, t.writes + 1);
    // A mixed result would be, for example, the gold spent with the size not raised.
    EXPECT_EQ(t.mixed, 0);
    EXPECT_TRUE(t.lastLanded);
    std::printf("[ kills    ] upgrade %s: %d writes, %d trials, %d mixed\n", c.name, t.writes, t.trials,
                t.mixed);
  }
}

// As a skin bought then: the upgrade holds in memory with the save notice, and the next write that
// gets through takes all of it.
TEST_F(HomeTest, AnUpgradeTheStoreRefusesHoldsForTheRunAndIsSavedWhole) {
  LocalData::HandleGold(1500);
  Visit();
  // Closed first because the function run below opens the same file itself.
  PreferenceStore::Close();
  std::string seen = RunUnprivileged(dataDir, [&] {
    // Takes away the right to write in the folder. This needs a user without privileges, since
    // root is not held back by permission bits.
    chmod(dataDir.c_str(), 0555);
    PreferenceStore::Open(dataDir / "prefs.db");
    // The upgrade must succeed in memory although nothing can be saved: 1500 - 1000 = 500 gold,
    // level 2, size 2. The text is put together before the folder is opened again, hence
    // writable=0.
    home->UpgradeCoin();
    std::string o = std::to_string(LocalData::curGold) + " " + std::to_string(LocalData::curGrowUpLevel) +
                    " " + std::to_string(LocalData::curDefaultSize) +
                    " writable=" + std::to_string(LocalData::StoreWritable());
    chmod(dataDir.c_str(), 0755);
    // A write of an unrelated key. Once it gets through it must carry the three values held back
    // with it.
    LocalData::SetUserName("Later");
    PreferenceStore::Close();
    return o;
  });
  EXPECT_EQ(seen, "500 2 2 writable=0");
  // Reads the file afresh, so the values below come from the store and not from memory; -1 would
  // mean that the key was not saved.
  PreferenceStore::Open(dataDir / "prefs.db");
  EXPECT_EQ(PreferenceStore::GetInt("Gold", -1), 500);
  EXPECT_EQ(PreferenceStore::GetInt("CurGrowUpLevel", -1), 2);
  EXPECT_EQ(PreferenceStore::GetInt("DefaultSize", -1), 2);
}

TEST_F(HomeTest, AStoredSkinWithoutAPictureShowsTheDefaultOne) {
  // A name with no picture behind it must fall back to the one a fresh profile shows, not leave
  // the image empty.
  LocalData::curWhirlpoolSkin = "skin_gone";
  Visit();
  auto* img = FindByScenePath(*engine, "Canvas/Player/Image")->GetComponent<Image>();
  EXPECT_EQ(img->sprite, Assets::Get<Sprite>("Skin/skin_blue"));
}

TEST_F(HomeTest, ScriptsReadTheHomeScreenAndTheScene) {
  Visit();
  EXPECT_EQ(ScriptValues::Read("scene"), "Home");
  // Each part is searched for on its own, so the order of the values and what separates them are
  // left free.
  std::string v = ScriptValues::Read("home");
  for (const char* part : {"gold=0", "name=RizedAdaverovo", "shells=0", "map=1", "level=1", "size=1",
                           "growth=1", "speed=1", "skin=skin_blue", "arrow=arrow_0", "panel=none"})
    EXPECT_NE(v.find(part), std::string::npos) << part << " in " << v;
  Tap("Canvas/ShellInfo/InfoBtn");
  // The values are read anew at each call, so the panel opened by the tap shows without another
  // visit.
  EXPECT_NE(ScriptValues::Read("home").find("panel=allMap"), std::string::npos);
}

}  // namespace
