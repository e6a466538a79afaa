// The skin shop on a canvas of its own: buying, advert unlocks, using owned skins, what is stored,
// and the skins the next match wears.
#include "ads/AdsController.h"
#include "home/SkinController.h"
#include "home/SkinShop.h"
#include "match/PlayerController.h"
#include "platform/app/ScriptValues.h"
#include "platform/assets/Assets.h"
#include "platform/render/Renderers.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScenePath.h"
#include "profile/LocalData.h"
#include "support/KillAtEveryWrite.h"
#include "support/MatchFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

// Buys, unlocks and puts on skins by tapping the shop's entries and action buttons, then compares
// three views of the result: the entry's type, the LocalData statics and the stored keys. A tap on
// an entry selects it, and the action buttons and advert grants then work on that selection.
// BuildShop refreshes the shop pointer and hooks its two callbacks, so the tests can see the tip
// and the home picture without a home screen. Tests that start from another profile replace the
// engine, seed the values and call BuildShop again.
const std::string kBody = "Canvas/SkinShop/Panel/Body/";
const std::string kEntries = kBody + "List/Viewport/Content/";

class SkinShopTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    BuildShop();
  }
  // Can run more than once in a test. A new shop has none of the hooks of the one before, so they
  // are set here on each build; entries looked up earlier belong to the old engine once that is
  // replaced. A failed ASSERT here leaves this method but does not by itself stop the test that
  // called it.
  void BuildShop() {
    GameObject* canvas = MakeCanvas();
    BuildSkinShop(*canvas);
    StepFrames(1);
    shop = SkinController::sc.Get();
    ASSERT_NE(shop, nullptr);
    shop->openTips = [this] { ++tipsOpened; };
    shop->whirlpoolSkinUsed = [this](const std::string& name) { homePicture = name; };
  }
  // A restart: the profile is read from the store again and the shop is built anew.
  void Restart() {
    // The order matters: the old shop goes before its store is closed, and the statics are reset
    // before GameInit reads the store. Without the reset, a value that was never saved would
    // survive in memory and look as if it had been stored.
    engine = std::make_unique<Engine>();
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(dataDir / "prefs.db"));
    LocalData::ResetToInitialValues();
    LocalData::GameInit();
    BuildShop();
  }
  void Open() {
    shop->OpenSkin();
    StepSeconds(0.6f);
  }
  // The arrows sit below the whirlpools: a finger pushes the list up to its end.
  void ScrollToArrows() {
    // The wait after the drag lets the list come to rest, so that a following tap finds its entry
    // where it was looked up.
    ASSERT_TRUE(DragPath(*engine, kBody + "List/Viewport", {0.f, 900.f}, 12));
    StepSeconds(1.5f);
  }
  // Gives null for a missing entry as well as for an object without the component. The pointer is
  // good until the engine is replaced, so look it up again after Restart.
  SkinSelect* Entry(const std::string& list, const std::string& name) const {
    GameObject* go = FindByScenePath(*engine, kEntries + list + "/" + name);
    return go ? go->GetComponent<SkinSelect>() : nullptr;
  }
  // Asks for activity in the whole hierarchy, so a button under a hidden parent counts as not
  // shown, and so does a missing one.
  bool Shown(const std::string& action) const {
    GameObject* go = FindByScenePath(*engine, kBody + "Actions/" + action);
    return go && go->ActiveInHierarchy();
  }
  // Which of the four actions show, as a word each ("use", "buy", "ad", "inuse").
  std::string Actions() const {
    // Words are joined by spaces in the order of the list, so two visible buttons would give "use
    // buy". Comparing with a single word therefore also proves that the other three are hidden.
    std::string s;
    for (auto [path, word] :
         {std::pair{"CurrentUse", "inuse"}, {"UseButton", "use"}, {"BuyButton", "buy"}, {"AdButton", "ad"}})
      if (Shown(path)) s += std::string(s.empty() ? "" : " ") + word;
    return s;
  }

  SkinController* shop = nullptr;
  int tipsOpened = 0;
  // Stays empty until a whirlpool skin is put in use; arrow skins do not report here.
  std::string homePicture;
};

struct BuyCase {
  const char* list;
  const char* skin;
  int32_t gold;
  bool bought;
};

class SkinBuyTest : public SkinShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(SkinBuyTest, ExactlyThePriceBuysOneLessOpensTheTip) {
  const BuyCase& c = GetParam();
  // The balance starts at 0, so this amount is all the player has.
  LocalData::HandleGold(c.gold);
  Open();
  const bool whirlpool = std::string(c.list) == "WhirlpoolSkin";
  if (!whirlpool) ScrollToArrows();
  ASSERT_TRUE(TapPath(*engine, kEntries + c.list + "/" + c.skin));
  // The tap selects and nothing more: the skin is still for sale until BuyButton is pressed.
  EXPECT_EQ(shop->SelectSkin.Get(), Entry(c.list, c.skin));
  EXPECT_EQ(Actions(), "buy");
  ASSERT_TRUE(TapPath(*engine, kBody + "Actions/BuyButton"));

  // A reference to the static, not a copy, so the checks below see the value as it is after the
  // purchase.
  const std::string& worn = whirlpool ? LocalData::curWhirlpoolSkin : LocalData::curArrowSkin;
  if (c.bought) {
    EXPECT_EQ(LocalData::curGold, 0);
    EXPECT_EQ(worn, c.skin) << "in use at once";
    EXPECT_EQ(Actions(), "inuse");
    EXPECT_EQ(tipsOpened, 0);
    EXPECT_EQ(homePicture, whirlpool ? c.skin : "");
    Restart();
    EXPECT_EQ(LocalData::curGold, 0);
    // Looked up anew, since Restart replaced the engine and its entries; the type can now come
    // from the store alone.
    EXPECT_EQ(Entry(c.list, c.skin)->SkinType, SkinType::have) << "still owned after a restart";
    EXPECT_EQ(whirlpool ? LocalData::curWhirlpoolSkin : LocalData::curArrowSkin, c.skin);
  } else {
    // A refusal has to leave the gold, the skin in use, the stored keys and the offered action as
    // they were.
    EXPECT_EQ(LocalData::curGold, c.gold);
    EXPECT_NE(worn, c.skin);
    EXPECT_EQ(tipsOpened, 1);
    EXPECT_FALSE(PreferenceStore::HasKey(c.skin));
    EXPECT_EQ(Actions(), "buy");
  }
}

// Each price is tried exactly and one short: skin_green costs 300, so 300 leaves 0 gold while 299
// is refused and kept; arrow_1 does the same at 200 and 199.
INSTANTIATE_TEST_SUITE_P(Prices, SkinBuyTest,
                         ::testing::Values(BuyCase{"WhirlpoolSkin", "skin_green", 300, true},
                                           BuyCase{"WhirlpoolSkin", "skin_green", 299, false},
                                           BuyCase{"ArrowSkin", "arrow_1", 200, true},
                                           BuyCase{"ArrowSkin", "arrow_1", 199, false}));

TEST_F(SkinShopTest, AFreshShopWearsAndOwnsTheDefaults) {
  Open();
  EXPECT_EQ(shop->SelectSkin.Get(), Entry("WhirlpoolSkin", "skin_blue")) << "opens on the whirlpool in use";
  EXPECT_EQ(Actions(), "inuse");
  EXPECT_EQ(Entry("ArrowSkin", "arrow_0")->SkinType, SkinType::have);
  EXPECT_EQ(ScriptValues::Read("skins"),
            "whirlpool=skin_blue arrow=arrow_0 owned=skin_blue,arrow_0 selected=skin_blue shop=open");
}

TEST_F(SkinShopTest, AnAdvertSkinWaitsForAnAdvertAndAWatchedOneGrantsIt) {
  AdsController::Ensure();
  Open();
  ASSERT_TRUE(TapPath(*engine, kEntries + "WhirlpoolSkin/skin_red"));
  EXPECT_EQ(Actions(), "ad");
  Button* unlock = shop->unLockBtn.Get();
  ASSERT_NE(unlock, nullptr);
  EXPECT_FALSE(unlock->interactable);
  EXPECT_TRUE(unlock->transform->Find("NoAd")->gameObject->ActiveSelf());

  // Set by hand, so the test needs no advert to load; AdLoad below then brings the button in line
  // with the flag.
  AdsController::Instance->rewardIsLoaded = true;
  AdsController::Instance->ShowAdBtn();  // availability changed while "Home"-registered screens listen
  shop->AdLoad();
  EXPECT_TRUE(unlock->interactable);
  EXPECT_FALSE(unlock->transform->Find("NoAd")->gameObject->ActiveSelf());

  // The grant names a kind of advert and no skin, so the selection made by the tap above decides
  // which skin is given.
  AdsController::Grant(ShowAdType::Skin);
  EXPECT_EQ(LocalData::curWhirlpoolSkin, "skin_red");
  EXPECT_EQ(PreferenceStore::GetString("skin_red", ""), "yes");
  EXPECT_EQ(Actions(), "inuse");
  EXPECT_EQ(LocalData::curGold, 0) << "an advert costs no gold";
}

// Gold spent, the skin owned and put in use reach the store together or not at all, whichever write
// the app dies at; so does a skin an advert grants.
TEST_F(SkinShopTest, APurchaseKilledAtAnyWriteLeavesTheWholeOldOrTheWholeNewProfile) {
  struct Case {
    const char* name;
    const char* list;
    const char* skin;
    // The store key for the skin in use: "Skin" for whirlpools, "ArrowSkin" for arrows.
    const char* wornKey;
    bool advert;
  };
  // The arrows last: the list stays scrolled to them.
  const Case cases[] = {{"whirlpool skin for gold", "WhirlpoolSkin", "skin_green", "Skin", false},
                        {"whirlpool skin for an advert", "WhirlpoolSkin", "skin_red", "Skin", true},
                        {"arrow skin for gold", "ArrowSkin", "arrow_1", "ArrowSkin", false}};
  AdsController::Ensure();
  LocalData::HandleGold(1000);
  LocalData::SetSkin(LocalData::curWhirlpoolSkin);  // stored, so that "before" is a stored value
  LocalData::SetArrowSkin(LocalData::curArrowSkin);
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.list) == "ArrowSkin") ScrollToArrows();
    ASSERT_TRUE(TapPath(*engine, kEntries + c.list + "/" + c.skin));
    SkinSelect* entry = Entry(c.list, c.skin);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(shop->SelectSkin.Get(), entry);
    // A purchase turns the entry's type to owned, so the type on offer is remembered here and put
    // back before each trial.
    const SkinType offered = entry->SkinType;
    KillTrials t = KillAtEveryWrite(dataDir / "prefs.db", {"Gold", c.skin, c.wornKey},
                                    [&] {
                                      entry->SkinType = offered;  // each trial buys it afresh
                                      if (c.advert) {
                                        AdsController::Grant(ShowAdType::Skin);
                                      } else {
                                        shop->SkinBuyButton();
                                      }
                                    },
                                    {c.skin, c.wornKey});
    // Gold, ownership and the skin in use make three writes; an advert leaves the gold alone and
    // makes two.
    EXPECT_EQ(t.writes, c.advert ? 2 : 3);
    // One trial for each write plus one beyond the last: three writes give four trials, and in the
    // final one the new profile must have landed.
    EXPECT_EQ(t.trials, t.writes + 1);
    EXPECT_EQ(t.mixed, 0);
    EXPECT_TRUE(t.lastLanded);
    std::printf("[ kills    ] skin %s: %d writes, %d trials, %d mixed\n", c.name, t.writes, t.trials,
                t.mixed);
    entry->SkinType = offered;
  }
}

TEST_F(SkinShopTest, AnOwnedSkinOffersUseAndAnyOtherStoredValueChangesNothing) {
  // The shop reads ownership while it is built, so both values are stored before BuildShop. "yes"
  // makes skin_purple owned; "no" leaves skin_ocean for sale at its price.
  engine = std::make_unique<Engine>();
  PreferenceStore::SetString("skin_purple", "yes");
  PreferenceStore::SetString("skin_ocean", "no");
  BuildShop();
  Open();
  EXPECT_EQ(Entry("WhirlpoolSkin", "skin_ocean")->SkinType, SkinType::gold);
  ASSERT_TRUE(TapPath(*engine, kEntries + "WhirlpoolSkin/skin_purple"));
  EXPECT_EQ(Actions(), "use");
  ASSERT_TRUE(TapPath(*engine, kBody + "Actions/UseButton"));
  EXPECT_EQ(Actions(), "inuse");
  EXPECT_EQ(LocalData::curWhirlpoolSkin, "skin_purple");
  EXPECT_EQ(PreferenceStore::GetString("Skin", ""), "skin_purple");
  EXPECT_EQ(homePicture, "skin_purple");
}

TEST_F(SkinShopTest, AnUnknownSkinInUseFallsBackToTheDefault) {
  engine = std::make_unique<Engine>();
  // Both names are unknown to the shop. Building it replaces each with the default of its own list
  // and logs a line for each, hence the count of 2.
  LocalData::SetSkin("skin_retired");
  LocalData::SetArrowSkin("arrow_99");
  BuildShop();
  EXPECT_EQ(LocalData::curWhirlpoolSkin, "skin_blue");
  EXPECT_EQ(LocalData::curArrowSkin, "arrow_0");
  EXPECT_EQ(LogCount("is not sold"), 2);
  Open();
  EXPECT_EQ(Actions(), "inuse");
}

TEST_F(SkinShopTest, ClosingScalesThePanelAwayAndHidesIt) {
  Open();
  // Held across the close, which deactivates the panel once it has shrunk and does not destroy it.
  GameObject* panel = FindByScenePath(*engine, "Canvas/SkinShop/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_NEAR(panel->transform.LocalScale().x, 1.f, 1e-3f);
  ASSERT_TRUE(TapPath(*engine, kBody + "CloseButton"));
  StepSeconds(0.6f);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(shop->IsOpen());
}

TEST_F(SkinShopTest, TheNextMatchWearsTheChosenSkins) {
  // Enough for both: 500 for skin_purple and 600 for arrow_3 leave 900.
  LocalData::HandleGold(2000);
  Open();
  ASSERT_TRUE(TapPath(*engine, kEntries + "WhirlpoolSkin/skin_purple"));
  ASSERT_TRUE(TapPath(*engine, kBody + "Actions/BuyButton"));
  ScrollToArrows();
  ASSERT_TRUE(TapPath(*engine, kEntries + "ArrowSkin/arrow_3"));
  ASSERT_TRUE(TapPath(*engine, kBody + "Actions/BuyButton"));
  EXPECT_EQ(LocalData::curGold, 2000 - 500 - 600);

  StartMatch("Single");
  ASSERT_NE(player(), nullptr);
  auto* body = player()->playerImage->gameObject->GetComponent<SpriteRenderer>();
  auto* arrow = player()->playerImage->Find("PlayerArrow")->gameObject->GetComponent<SpriteRenderer>();
  // Checked before the comparisons, because a missing sprite on the renderer would equal a missing
  // asset and the test would pass on two nulls.
  ASSERT_TRUE(body && arrow && body->sprite && arrow->sprite);
  EXPECT_EQ(body->sprite, Assets::Get<Sprite>("Skin/skin_purple"));
  EXPECT_EQ(arrow->sprite, Assets::Get<Sprite>("Skin/arrow_3"));
}

}  // namespace

namespace {

// A home screen built while the previous one still stands (a background load) takes over the shop
// once the old one is gone.
TEST_F(SkinShopTest, ANewShopTakesOverFromOneThatGoesBeforeItStarts) {
  GameObject* oldCanvas = FindByScenePath(*engine, "Canvas");
  // No frame runs between building the second shop and destroying the first, so the new one has
  // not started when the old canvas is told to go. The single frame afterwards has to cover both
  // the removal and the takeover.
  GameObject* canvas = MakeCanvas("NextCanvas");
  BuildSkinShop(*canvas);
  EXPECT_EQ(SkinController::sc.Get(), shop) << "the live one keeps it";
  tw::Destroy(oldCanvas);
  StepFrames(1);
  // Found through its own canvas rather than through sc, since sc is what the test checks.
  SkinController* next = canvas->transform.Find("SkinShop")->gameObject->GetComponent<SkinController>();
  EXPECT_EQ(SkinController::sc.Get(), next);
}

}  // namespace
