/*
 * Runs the home screen: gold, skin, map list, growth upgrades, panels and the loads that leave it.
 * Awake registers the input and advert handlers, Init prepares the panel tweens, and UnlockMap
 * compares the shell count with each map's threshold. Panels share one pattern: opening sets a
 * flag, activates the object and plays a tween forward; closing clears the flag at once and hides
 * the object once the animation has had time to end. Update reads those flags to decide what the
 * back key does. Loads pass through BeginLoad, which blocks further starts while one runs.
 */
#include "home/HomeManager.h"

#include <algorithm>
#include <cstdio>

#include "ads/AdsController.h"
#include "home/HomeText.h"
#include "home/SettingsManager.h"
#include "home/SkinController.h"
#include "home/content/HomeContent.h"
#include "platform/assets/Assets.h"
#include "platform/device/Input.h"
#include "platform/device/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "profile/GameModes.h"
#include "profile/LocalData.h"
#include "profile/MapTable.h"
#include "services/AudioManager.h"
#include "services/SceneNames.h"

using namespace tw;

Ref<HomeManager> HomeManager::hg;

namespace {

constexpr float kSlideTime = 0.3f;
// Has to be longer than kSlideTime, or the map panel would vanish before it has slid out.
constexpr float kMapHideDelay = 0.5f;
constexpr float kPanelTime = 0.5f;
// Has to be longer than kPanelTime, so that the mask and content finish their way back before the
// panel is hidden.
constexpr float kPanelHideDelay = 0.75f;
constexpr float kMaskAlpha = 0.5f;
constexpr float kGrowUpScale = 0.9f;
constexpr float kRowEmphasis = 0.9f;
constexpr float kArrowBobHeight = 5.f;
constexpr float kArrowBobTime = 0.75f;
constexpr float kSwayDegrees = 5.f;
constexpr float kSwayTime = 1.f;
constexpr float kFadeTime = 0.5f;
constexpr float kLoadHold = 1.f;
constexpr const char* kDefaultSkin = "skin_blue";

// A null root gives null without a message, so in a chain of lookups only the first missing link
// is logged.
GameObject* Child(GameObject* root, const char* path) {
  if (!root) return nullptr;
  GameObject* go = root->Find(path);
  if (!go) Log::Warn(std::string("Home: no child '") + path + "' below '" + root->name + "'");
  return go;
}

// Null if the child is missing or lacks the component; only the missing child is logged.
template <class T>
T* ChildComponent(GameObject* root, const char* path) {
  GameObject* go = Child(root, path);
  return go ? go->GetComponent<T>() : nullptr;
}

// Accepts null and leaves an object alone that is already in the wanted state.
void SetActive(GameObject* go, bool on) {
  if (go && go->ActiveSelf() != on) go->SetActive(on);
}

void SetText(Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

// The sprite of a whirlpool skin; a name that matches no picture falls back to the default.
SpritePtr SkinSprite(const std::string& name) {
  std::string path = "Skin/" + name;
  if (!Assets::Has<Sprite>(path)) {
    Log::Warn("Home: no skin picture '" + path + "', showing the default skin");
    path = std::string("Skin/") + kDefaultSkin;
  }
  return Assets::Get<Sprite>(path);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void HomeManager::Awake() {
  // Update stays on because the back key is polled there.
  SkipFrameHooks(kFixedUpdateHook | kLateUpdateHook);
  // 1. The system back button closes the app on this screen, once no panel or tip is open.
  Input::SetBackButtonQuits(true);
  // 2.
  if (!hg) hg = this;
  // The thresholds must be in place before UnlockMap runs at the end of Awake; with an empty list
  // it returns without marking a single map.
  unlockMapCount = home_content::UnlockMapCounts();
  enMapName = home_content::EnglishMapNames();
  cnMapName = home_content::ChineseMapNames();
  // 3.
  Init();
  // 4. Any text is accepted, the empty one included.
  if (InputField* field = UserName.Get()) {
    field->onEndEdit.AddListener([](const std::string& name) { LocalData::SetUserName(name); });
  }
  // 5. (Not under reduced motion.)
  if (GameObject* p = Player.Get(); p && !LocalData::settingsData.reducedMotion) {
    // Swings between the starting pose and 5 degrees, one second each way, without end.
    DoLocalRotate(&p->transform, Vec3(0.f, 0.f, kSwayDegrees), kSwayTime)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
  }
  // 6.
  if (Button* b = addCoinBtn.Get()) {
    b->onClick.AddListener([] {
      Click();
      AdsController::Show(ShowAdType::Coin);
    });
  }
  // The advert rewards of this screen and its advert-button refresh.
  Ref<HomeManager> self(this);
  // The returned ids are kept so that OnDestroy can remove the handlers. Each callback also tests
  // self, as an advert may finish when this screen is gone.
  _adHandlers.push_back(AdsController::AddRewardHandler(ShowAdType::Coin, [self] {
    if (!self) return;
    self->CloseTips();
    self->AddGold();
  }));
  _adHandlers.push_back(AdsController::AddRewardHandler(ShowAdType::UpgradeGrowUp, [self] {
    if (self) self->UpgradeGrowUp();
  }));
  _adHandlers.push_back(AdsController::AddAdButtonHandler(scenes::kHome, [self] {
    if (self) self->AdLoad();
  }));
  // 7.
  UnlockMap();
  // UnlockMap may just have opened its tip, so the quit setting is worked out again here and not
  // left to the first Update.
  Input::SetBackButtonQuits(!PanelOpenForBack());
}

// The back key closes what is on top first, as on the island; only the bare screen lets it quit.
void HomeManager::Update() {
  // Read once, before anything is closed below: the press that shuts the last panel still finds
  // quitting turned off in this frame.
  const bool covered = PanelOpenForBack();
  Input::SetBackButtonQuits(!covered);
  // A name being edited takes the key itself.
  if (!covered || Input::TextInputWanted() || !Input::GetKeyDown(Key::Escape)) return;
  if (_loading) return;  // the overlay stays until the next screen
  // One press closes one layer. If the coin tip was opened from the upgrade panel, the first press
  // closes the tip and the second closes the panel.
  if (_unlockTipOpen) {
    CloseUnlockTip();
  } else if (_tipsOpen) {
    CloseTips();
  } else if (_growUpOpen) {
    CloseGrowUp();
  } else if (_allMapOpen) {
    CloseAllMap();
  } else if (SkinController* skins = SkinController::sc.Get(); skins && skins->IsOpen()) {
    skins->CloseSkin();
  } else if (SettingsManager* settings = SettingsManager::instance.Get(); settings && settings->IsOpen()) {
    settings->CloseContent();
  }
}

// Goes by the open flags, not by active objects, so a panel that is still animating shut no longer
// counts.
bool HomeManager::PanelOpenForBack() const {
  const SkinController* skins = SkinController::sc.Get();
  const SettingsManager* settings = SettingsManager::instance.Get();
  return _loading || _unlockTipOpen || _tipsOpen || _growUpOpen || _allMapOpen ||
         (skins && skins->IsOpen()) || (settings && settings->IsOpen());
}

// Shows the stored values and prepares the panel tweens. They are made paused and without
// auto-kill, so one tween serves a panel for its whole life, forward to open and backward to
// close.
void HomeManager::Init() {
  SetText(Gold.Get(), std::to_string(LocalData::curGold));
  // Set without notifying, because showing the stored name is not an edit by the player.
  if (InputField* field = UserName.Get()) field->SetTextWithoutNotify(LocalData::userName);
  ShowSkin(LocalData::curWhirlpoolSkin);

  // The map panel's slide.
  if (GameObject* m = allMap.Get()) {
    _allMapSlide =
        DoLocalMoveX(&m->transform, 0.f, kSlideTime).SetEase(Ease::Linear).SetAutoKill(false).Pause();
  }

  // The upgrade panel.
  if (GameObject* g = growUp.Get()) {
    if (auto* mask = ChildComponent<Image>(g, "Mask")) {
      _growUpMask = DoFade(mask, kMaskAlpha, kPanelTime).SetEase(Ease::Linear).SetAutoKill(false).Pause();
    }
    if (GameObject* content = Child(g, "Content")) {
      _growUpContent = DoScale(&content->transform, kGrowUpScale, kPanelTime)
                           .SetEase(Ease::OutBack)
                           .SetAutoKill(false)
                           .Pause();
    }
    // Looked up before GrowUpInit is called below, which moves this box to the row of the current
    // level.
    _upgradeInfo = Child(g, "Content/Attribute/UpgradeBox");
    if (GameObject* arrow = _upgradeInfo ? Child(_upgradeInfo.Get(), "Upgrade/ArrowUp") : nullptr) {
      DoLocalMoveY(&arrow->transform, kArrowBobHeight, kArrowBobTime)
          .SetEase(Ease::Linear)
          .SetLoops(-1, LoopType::Yoyo);
    }
    _upgradeAd = ChildComponent<Button>(g, "Content/UpgradeAd");
    Ref<HomeManager> self(this);
    if (Button* open = openGrowUpBtn.Get())
      open->onClick.AddListener([self] {
        if (self) self->OpenGrowUp();
      });
    GrowUpInit();
    if (auto* close = ChildComponent<Button>(g, "Content/Close"))
      close->onClick.AddListener([self] {
        if (self) self->CloseGrowUp();
      });
    if (auto* gold = ChildComponent<Button>(g, "Content/UpgradeGold"))
      gold->onClick.AddListener([self] {
        if (self) self->UpgradeCoin();
      });
    // The tap only asks for the advert; the upgrade itself happens in the reward handler
    // registered in Awake.
    if (Button* ad = _upgradeAd.Get())
      ad->onClick.AddListener([] { AdsController::Show(ShowAdType::UpgradeGrowUp); });
  }
  isInit = true;
}

void HomeManager::RefreshGold() {
  SetText(Gold.Get(), std::to_string(LocalData::curGold));
}

// Picture and shadow share one sprite, so the shadow keeps the outline of the chosen skin.
void HomeManager::ShowSkin(const std::string& skinName) {
  GameObject* p = Player.Get();
  if (!p) return;
  SpritePtr skin = SkinSprite(skinName);
  if (auto* img = ChildComponent<Image>(p, "Image")) img->sprite = skin;
  if (auto* shadow = ChildComponent<Image>(p, "Shadow")) shadow->sprite = skin;
}

// Grows with the canvas up to 384, reached at a width of about 1080; a width of 720 gives about
// 256.
float HomeManager::InfoBoxWidth(float c) {
  return std::min(c * 0.3555f, 384.f);
}

// Reaches its cap of 140 at a width of about 1080; a width of 720 gives about 93.
float HomeManager::SideButtonSize(float c) {
  return std::min(c * 0.1296f, 140.f);
}

void HomeManager::Start() {
  Layout();
}

void HomeManager::OnDestroy() {
  // Without this the advert controller would keep callbacks for a screen that is gone.
  for (int id : _adHandlers) AdsController::RemoveHandler(id);
  _adHandlers.clear();
  // Turned off on leaving, so that the back button does not go on closing the app from the next
  // screen.
  Input::SetBackButtonQuits(false);
}

// Derives sizes from the stored canvas width, so that width has to be measured before this runs.
void HomeManager::Layout() {
  const float c = LocalData::canvasWidth;
  LayoutMapList();
  // Info boxes.
  const float b = InfoBoxWidth(c);
  const float d = b * 0.2943f;
  // Sizes a box by its width b, with a height in proportion, and places its centre at half the
  // width plus 20, which keeps the left margin at 20 for any width. With b at 384 the gold box is
  // about 133 high and its button about 113 square.
  auto infoBox = [&](Transform* box, float heightShare, const char* button) {
    if (!box) return;
    box->SetSizeDelta({b, b * heightShare});
    box->SetAnchoredPosition({b * 0.5f + 20.f, box->AnchoredPosition().y});
    if (Transform* btn = box->Find(button)) btn->SetSizeDelta({d, d});
  };
  if (Text* g = Gold.Get()) infoBox(g->transform->Parent(), 0.3464f, "AddGoldButton");
  if (Text* s = curMapShellCount.Get()) infoBox(s->transform->Parent(), 0.2786f, "InfoBtn");
  // Side buttons.
  const float e = SideButtonSize(c);
  // Offsets in multiples of the button size, in the order of side[] below. At size 140 they come
  // to about -130, -320, -510 and -700, so the buttons sit 190 apart with 50 between them.
  const float heights[] = {-0.9286f, -2.2857f, -3.6429f, -5.f};
  GameObject* side[] = {settingBtn.Get(), skinBtn.Get(), growUpBtn.Get(), buildBtn.Get()};
  for (int i = 0; i < 4; ++i) {
    if (!side[i]) continue;
    side[i]->transform.SetSizeDelta({e, e});
    side[i]->transform.SetAnchoredPosition({side[i]->transform.AnchoredPosition().x, e * heights[i]});
  }
  if (GameObject* close = skinCloseBtn.Get()) {
    const float s = std::min(c * 0.1593f, 172.f);
    close->transform.SetSizeDelta({s, s});
  }
}

void HomeManager::LayoutMapList() {
  GameObject* m = allMap.Get();
  GameObject* grid = m ? Child(m, "ScrollView/Viewport/Content") : nullptr;
  if (!grid) return;
  // Takes the panel's own width, not the canvas width, as the base for all sizes below. At 1080 a
  // row is about 364 high and its title about 246 by 349.
  const float w = m->transform.RectSize().x;
  if (auto* g = grid->GetComponent<GridLayoutGroup>()) g->cellSize = {w, w * 0.337f};
  const float h = w * 0.2278f * 1.4186f;
  for (Transform* entry : grid->transform.Children()) {
    if (Transform* title = entry->Find("Title")) {
      title->SetSizeDelta({w * 0.2278f, h});
      title->SetAnchoredPosition({w * 0.2278f * 0.5f, 0.f});
    }
    if (Transform* content = entry->Find("Content")) {
      content->SetSizeDelta({w * 0.76574f, h});
      content->SetAnchoredPosition({w * 0.1167f, 0.f});
      // The map cells are squares as high as the row's content.
      if (Transform* cells = content->Find("Maps/Viewport/Content"))
        if (auto* g = cells->gameObject->GetComponent<GridLayoutGroup>()) g->cellSize = {h, h};
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Modes and scene loads

void HomeManager::Click() {
  if (AudioManager* am = AudioManager::instance.Get()) am->GetCheckSound();
}

void HomeManager::GetCheckAudio() {
  Click();
}

void HomeManager::ClassicModeButton() {
  StartGameButton(modes::kClassic);
}

void HomeManager::SingleModeButton() {
  StartGameButton(modes::kSingle);
}

// The flag covers a load begun here, the engine's answer one begun elsewhere. Nothing in this
// class clears the flag, so after a load has begun the mode and build buttons stay without effect
// while this screen lasts.
bool HomeManager::IsLoading() const {
  return _loading || Engine::Current().SceneLoadPending();
}

void HomeManager::StartGameButton(const std::string& gameMode) {
  // A second tap while a load runs would start a second load and could store another mode.
  if (IsLoading()) return;
  Click();
  // Stored before the load begins, so the mode is already set when the match scene is built.
  LocalData::SetGameMode(gameMode);
  if (AudioManager* am = AudioManager::instance.Get()) am->StopBackground();
  BeginLoad(scenes::kMain);
}

void HomeManager::GoToBuild() {
  if (IsLoading()) return;
  Click();
  if (AudioManager* am = AudioManager::instance.Get()) am->StopBackground();
  BeginLoad(scenes::kBuild);
}

void HomeManager::BeginLoad(const std::string& target) {
  // Tested before _loading is set; otherwise an unknown scene name would block the buttons and the
  // back key for good.
  if (!Engine::HasScene(target)) {
    Log::Warn("Home: no scene '" + target + "' to load");
    return;
  }
  _loading = true;
  StartSequence(LoadLevel(target));
}

// Takes the name by value: the coroutine lives on after BeginLoad returns, and a reference could
// outlast the caller's string.
Sequence HomeManager::LoadLevel(std::string target) {
  SetActive(LoadScene.Get(), true);
  std::shared_ptr<AsyncOperation> op = Engine::Current().LoadSceneAsync(target);
  // Holds the switch back until the full bar has been shown for kLoadHold seconds.
  op->allowSceneActivation = false;
  while (!op->isDone) {
    // From 0.9 on the load counts as ready, and the bar jumps to full. Below that the real
    // progress is shown, so 0.456 reads "45.60%".
    if (op->progress >= 0.9f) {
      if (Slider* s = slider.Get()) s->SetValue(1.f);
      SetText(loadingText.Get(), "100%");
      co_await Wait(kLoadHold);
      op->allowSceneActivation = true;
    } else {
      if (Slider* s = slider.Get()) s->SetValue(op->progress);
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.2f%%", static_cast<double>(op->progress) * 100.0);
      SetText(loadingText.Get(), buf);
    }
    // Gives the engine its turn. Without it the loop would spin on the same progress value and the
    // game would stand still.
    co_await NextFrame();
  }
}

// ---------------------------------------------------------------------------------------------
// The more-coin tip and the advert buttons

void HomeManager::OpenTips() {
  Click();
  CanvasGroup* group = moreCoin.Get();
  if (!group) return;
  _tipsOpen = true;
  SetActive(group->gameObject, true);
  DoFade(group, 1.f, kFadeTime).SetEase(Ease::Linear);
  // The advert may have loaded or run out since the last refresh, so the button state is brought
  // up to date on opening.
  AdLoad();
}

void HomeManager::CloseTips() {
  Click();
  CanvasGroup* group = moreCoin.Get();
  if (!group) return;
  // Cleared before the fade ends, so the next back press already goes to the layer below.
  _tipsOpen = false;
  // The fade's callback holds the panel itself and not this object, and tests it before use.
  Ref<GameObject> panel(group->gameObject);
  DoFade(group, 0.f, kFadeTime).SetEase(Ease::Linear).OnComplete([panel] {
    if (panel) panel->SetActive(false);
  });
}

void HomeManager::AddGold() {
  LocalData::HandleGold(kAdvertGold);
  if (AudioManager* am = AudioManager::instance.Get()) am->GetPurchaseSound();
  SetText(Gold.Get(), std::to_string(LocalData::curGold));
}

// Brings both advert buttons in line with whether a reward advert is loaded; either button may be
// missing.
void HomeManager::AdLoad() {
  const bool loaded = AdsController::RewardLoaded();
  for (Button* b : {addCoinBtn.Get(), _upgradeAd.Get()}) {
    if (!b) continue;
    b->interactable = loaded;
    GameObject* noAd = b->gameObject->Find("NoAd");
    // The NoAd mark should be the opposite of loaded, so equal values mean it is wrong and has to
    // flip. If it is showing when an advert is loaded, it is hidden.
    if (noAd && noAd->ActiveSelf() == loaded) noAd->SetActive(!loaded);
  }
}

// ---------------------------------------------------------------------------------------------
// Maps

void HomeManager::UnlockMap() {
  const int n = static_cast<int>(unlockMapCount.size());
  const int s = LocalData::mapCount;
  SetText(curMapShellCount.Get(), std::to_string(s));
  GameObject* grid = allMap ? Child(allMap.Get(), "ScrollView/Viewport/Content") : nullptr;
  // The shell count above is shown even when there is no list to fill in.
  if (!grid || n == 0) return;
  // A stored map outside the list would index an entry that does not exist.
  if (LocalData::curMap < 1 || LocalData::curMap > n) {
    Log::Warn("Home: stored map " + std::to_string(LocalData::curMap) + " is outside 1.." +
              std::to_string(n));
    LocalData::curMap = std::clamp(LocalData::curMap, 1, n);
  }
  // Goes from the last map down, so the highest map within reach is met first. Index i is map i +
  // 1. With 12 shells, a map that needs 30 stays locked with its bar at 0.4, and one that needs 10
  // opens.
  for (int i = n - 1; i >= 0; --i) {
    const int t = unlockMapCount[static_cast<size_t>(i)];
    // There may be more thresholds than rows in the scene; the extra ones are logged and skipped.
    if (i >= grid->transform.ChildCount()) {
      Log::Warn("Home: the map list has no entry for map " + std::to_string(i + 1));
      continue;
    }
    GameObject* entry = grid->transform.GetChild(i)->gameObject;
    SetText(ChildComponent<Text>(entry, "Title/Text"), std::to_string(s) + "z" + std::to_string(t));
    if (s < t) {
      SetActive(Child(entry, "Content/Lock"), true);
      // How far the shells have come towards this map.
      if (auto* bar = ChildComponent<Slider>(entry, "Content/Lock/Progress"))
        bar->SetValueWithoutNotify(t > 0 ? static_cast<float>(s) / static_cast<float>(t) : 1.f);
      continue;
    }
    SetActive(Child(entry, "Title/UnLock"), true);
    // Only a map above the stored one is news and gets the tip; those at or below it are just
    // marked as open.
    if (i + 1 > LocalData::curMap) {
      if (unlockMapTip) {
        if (auto* icon = ChildComponent<Image>(unlockMapTip.Get(), "Content/NewMap/Icon"))
          if (static_cast<size_t>(i) < mapImage.size()) icon->sprite = mapImage[static_cast<size_t>(i)];
        // Named from the phrase table, as the map list names it, in every language.
        hometext::Show(ChildComponent<Text>(unlockMapTip.Get(), "Content/NewMap/Name"),
                       map_table::PhraseKey(i + 1));
      }
      UnlockMapTip();
      LocalData::UnlockMap(i + 1);
    }
  }
  // The stored map was checked against the thresholds, not against the rows, so the row count is
  // tested again here.
  if (LocalData::curMap - 1 < grid->transform.ChildCount()) {
    if (auto* bg = grid->transform.GetChild(LocalData::curMap - 1)->gameObject->GetComponent<Image>())
      bg->sprite = unlockTitleImage;
  }
}

// Opens the tip for a newly reached map. Its tweens are made here and not in Init, and they are
// kept without auto-kill so that CloseUnlockTip can play them back.
void HomeManager::UnlockMapTip() {
  GameObject* tip = unlockMapTip.Get();
  if (!tip) return;
  SetActive(tip, true);
  _unlockTipOpen = true;
  if (auto* mask = ChildComponent<Image>(tip, "Mask"))
    _tipMask = DoFade(mask, kMaskAlpha, kPanelTime).SetEase(Ease::Linear).SetAutoKill(false).Pause();
  if (GameObject* content = Child(tip, "Content"))
    _tipContent =
        DoScale(&content->transform, 1.f, kPanelTime).SetEase(Ease::OutBack).SetAutoKill(false).Pause();
  _tipMask.PlayForward();
  _tipContent.PlayForward();
  if (auto* button = ChildComponent<Button>(tip, "Content/Button")) {
    Ref<HomeManager> self(this);
    button->onClick.AddListener([self] {
      if (self) self->CloseUnlockTip();
    });
  }
}

void HomeManager::CloseUnlockTip() {
  // Both the tip's button and the back key lead here; the flag lets only the first call play the
  // click and schedule the hiding.
  if (!_unlockTipOpen) return;
  _unlockTipOpen = false;
  Click();
  _tipMask.PlayBackwards();
  _tipContent.PlayBackwards();
  Ref<HomeManager> self(this);
  Invoke(
      [self] {
        if (self) self->HideUnlockTip();
      },
      kPanelHideDelay);
}

void HomeManager::HideUnlockTip() {
  SetActive(unlockMapTip.Get(), false);
}

void HomeManager::OpenAllMap() {
  Click();
  _allMapOpen = true;
  SetActive(allMap.Get(), true);
  _allMapSlide.PlayForward();
}

void HomeManager::CloseAllMap() {
  Click();
  _allMapOpen = false;
  _allMapSlide.PlayBackwards();
  Ref<HomeManager> self(this);
  Invoke(
      [self] {
        // The flag is tested again when the delay is over: a panel reopened within that half
        // second must not be hidden by the earlier close.
        if (self && !self->_allMapOpen) self->HideAllMap();
      },
      kMapHideDelay);
}

void HomeManager::HideAllMap() {
  SetActive(allMap.Get(), false);
}

// ---------------------------------------------------------------------------------------------
// Growth upgrades

void HomeManager::GrowUpInit() {
  GameObject* g = growUp.Get();
  GameObject* content = g ? Child(g, "Content") : nullptr;
  if (!content) return;
  // The level picks the row to upgrade next and the way to pay: 1 is size and 2 is growth rate,
  // both for gold, while 3 is move speed for an advert.
  int level = LocalData::curGrowUpLevel;
  if (level < 1 || level > 3) {
    // A stored level outside the cycle would point at a row that does not exist.
    Log::Warn("Home: stored upgrade level " + std::to_string(level) + " is outside 1..3, using 1");
    LocalData::curGrowUpLevel = level = 1;
  }
  SetActive(Child(content, "UpgradeGold"), level < 3);
  SetActive(Child(content, "Price/Coin"), level < 3);
  SetActive(Child(content, "UpgradeAd"), level == 3);
  SetActive(Child(content, "Price/Ad"), level == 3);

  GameObject* attribute = Child(content, "Attribute");
  if (!attribute) return;
  // Sums in 64 bits: no stored value can carry them past the range.
  SetText(ChildComponent<Text>(attribute, "DefaultSize/Info/Detail"),
          std::to_string(LocalData::curDefaultSize));
  SetText(ChildComponent<Text>(attribute, "GrowthRate/Info/Detail"),
          std::to_string(int64_t{LocalData::curGrowthRate} + 100) + "%");
  SetText(ChildComponent<Text>(attribute, "MoveSpeed/Info/Detail"),
          std::to_string(int64_t{LocalData::curMoveSpeed} + 100) + "%");

  const int rows = attribute->transform.ChildCount() - 1;  // the marker box is last
  // The test against rows keeps GetChild within the list when the panel has fewer rows than
  // levels.
  if (GameObject* marker = _upgradeInfo.Get(); marker && level - 1 < rows) {
    float y = attribute->transform.GetChild(level - 1)->AnchoredPosition().y;
    marker->transform.SetAnchoredPosition({0.f, y});
    std::string preview;
    // The marker previews the value after the next step: a stored 0 shows 5 or 105%, any other
    // value goes up by one as far as kUpgradeMost. A growth rate of 7 reads 107% in its row and
    // 108% in the marker, if the ceiling allows it.
    if (level == 1) {
      const int64_t v = LocalData::curDefaultSize;
      preview = std::to_string(v == 0 ? 5 : std::min(v + 1, int64_t{LocalData::kUpgradeMost}));
    } else {
      const int64_t v = level == 2 ? LocalData::curGrowthRate : LocalData::curMoveSpeed;
      preview = std::to_string(v == 0 ? 105 : std::min(v + 1, int64_t{LocalData::kUpgradeMost}) + 100) + "%";
    }
    SetText(ChildComponent<Text>(marker, "Upgrade/Text"), preview);
  }
  for (int i = 0; i < rows; ++i)
    attribute->transform.GetChild(i)->SetLocalScale(Vec3(i == level - 1 ? 1.f : kRowEmphasis));
}

void HomeManager::OpenGrowUp() {
  Click();
  _growUpOpen = true;
  SetActive(growUp.Get(), true);
  _growUpMask.PlayForward();
  _growUpContent.PlayForward();
  // Sets the advert button for this opening, since it is the only way to pay at level 3.
  AdLoad();
}

void HomeManager::CloseGrowUp() {
  Click();
  _growUpOpen = false;
  _growUpMask.PlayBackwards();
  _growUpContent.PlayBackwards();
  Ref<HomeManager> self(this);
  Invoke(
      [self] {
        // Skips the hiding if the panel was opened again during the delay.
        if (self && !self->_growUpOpen) self->HideGrowUp();
      },
      kPanelHideDelay);
}

void HomeManager::HideGrowUp() {
  SetActive(growUp.Get(), false);
}

// Checks in turn that the gold suffices, that this level is paid in gold and that the value can
// still rise. Each failed check returns before anything is charged, and too little gold opens the
// coin tip instead.
void HomeManager::UpgradeCoin() {
  if (LocalData::curGold < kUpgradePrice) {
    OpenTips();
    return;
  }
  // Gold pays only the size and growth-rate steps; never charge without a step.
  if (LocalData::curGrowUpLevel != 1 && LocalData::curGrowUpLevel != 2) {
    Log::Warn("Home: no gold upgrade at level " + std::to_string(LocalData::curGrowUpLevel));
    return;
  }
  if (LocalData::UpgradeAtCeiling()) {
    Log::Warn("Home: the upgrade at level " + std::to_string(LocalData::curGrowUpLevel) +
              " is at its ceiling; nothing charged");
    return;
  }
  // Gold, level and value commit together: a crash takes all of them or none. A store that cannot
  // write keeps them in memory and shows the save notice, as a skin bought then does.
  PreferenceStore::Transaction([this] {
    LocalData::HandleGold(-kUpgradePrice);
    SetText(Gold.Get(), std::to_string(LocalData::curGold));
    UpgradeGrowUp();
  });
  // Played after the transaction, once gold and upgrade have both been applied.
  if (AudioManager* am = AudioManager::instance.Get()) am->GetPurchaseSound();
}

// Makes the step for the current level without charging: UpgradeCoin has taken the gold by then,
// and the advert reward calls it directly. GrowUpInit at the end redraws the rows, prices and
// marker from the stored values.
void HomeManager::UpgradeGrowUp() {
  if (AudioManager* am = AudioManager::instance.Get()) am->GetUpgradeSound();
  switch (LocalData::curGrowUpLevel) {
    case 3:
      LocalData::HandleMoveSpeed();
      break;
    case 2:
      LocalData::HandleGrowthRate();
      break;
    case 1:
      LocalData::HandleDefaultSize();
      break;
    default:
      break;
  }
  GrowUpInit();
}

// Names the topmost panel by testing from the top layer down. It looks at active objects, unlike
// PanelOpenForBack, so a panel still fading out is reported until it is hidden. With the coin tip
// over the upgrade panel the answer is "moreCoin".
std::string HomeManager::OpenPanel() const {
  auto shown = [](const Ref<GameObject>& go) { return go && go->ActiveSelf(); };
  if (LoadScene && LoadScene->ActiveSelf()) return "loading";
  if (shown(unlockMapTip)) return "unlockMapTip";
  if (moreCoin && moreCoin->gameObject->ActiveSelf()) return "moreCoin";
  if (shown(growUp)) return "growUp";
  if (shown(allMap)) return "allMap";
  return "none";
}
