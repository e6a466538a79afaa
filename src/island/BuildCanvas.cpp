/*
 * Runs the island screen: a tapped plot opens a panel, a press there saves the change, takes the
 * gold and closes the panel, and the plot's model is swapped once the panel is gone. Too little
 * gold opens a tip that offers an advert instead. Open, closing and taken flags guard the steps,
 * because closing is animated and its clean-up comes later through timed calls. A panel therefore
 * counts as open until its hide step has run. Leaving loads the home scene behind a progress bar.
 */
#include "island/BuildCanvas.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ads/AdsController.h"
#include "island/BuildController.h"
#include "island/BuildRules.h"
#include "island/BuildType.h"
#include "island/IslandSave.h"
#include "island/content/IslandContent.h"
#include "platform/device/Input.h"
#include "platform/device/Localization.h"
#include "platform/device/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"

using namespace tw;

tw::Ref<BuildCanvas> BuildCanvas::instance;

namespace {

constexpr float kOpenSeconds = 0.5f;
constexpr float kBackdropAlpha = 0.5f;
constexpr float kMainScale = 0.9f;
// Equal to kOpenSeconds, the time the panel takes to scale back. The old model then shrinks for
// 0.35 s, so it is gone about 0.85 s after the press, before the panel can be opened again at 1 s.
constexpr float kSwapDelay = 0.5f;  // the panel has closed
constexpr float kHideDelay = 1.f;
// Longer than the 0.5 s fade, so the tip is not switched off while it can still be seen.
constexpr float kTipHideDelay = 0.75f;
constexpr float kShrinkSeconds = 0.35f;
const Vec3 kEffectOffset{0.f, 7.f, 0.f};
const Vec3 kEffectScale{8.f, 8.f, 8.f};
const char* const kContentNames[] = {"CreateContent", "UpgradeContent", "MaxContent"};

Text* TextAt(GameObject* root, const std::string& path) {
  GameObject* go = root ? root->Find(path) : nullptr;
  return go ? go->GetComponent<Text>() : nullptr;
}

// Nothing is put between the two parts, so any space before the number has to be in the phrase
// itself.
std::string LevelText(int level) {
  return Localization::Get("island.level") + std::to_string(level);
}

}  // namespace

void BuildCanvas::Awake() {
  // The first canvas keeps the place; a second one does not replace it.
  if (!instance) instance = this;
  // Picks the pager's first page, so Create has a kind to build even if the player never turns a
  // page.
  GetCreateBuildName(0);
  if (!buildData) buildData = &island_content::SharedData();
  // The pointer moves to whatever the load returns, so the repair on the next line works on the
  // loaded records.
  buildData = &IslandSave::LoadGameData(*buildData);
  BuildRules::Mend(*buildData);

  Ref<BuildCanvas> self(this);
  _rewardHandler = AdsController::AddRewardHandler(ShowAdType::BuildCoin, [self] {
    BuildCanvas* c = self.Get();
    // Paid once for an advert the tip asked for, even when the tip was closed while it played (the
    // back key reaches the screen under the advert); a reward nothing here asked for pays nothing.
    const bool asked = c && (c->_advertAsked || (c->moreCoinOpen && !c->_tipClosing));
    if (!asked) {
      Log::Warn("Island: an advert reward arrived that no more-coin tip asked for; ignored");
      return;
    }
    // Cleared before the tip closes, and closing sets _tipClosing, so a second reward for the same
    // advert fails both halves of the test above and pays nothing.
    c->_advertAsked = false;
    c->CloseMoreCoinTip();
    c->AddGold();
  });
  _adButtonHandler = AdsController::AddAdButtonHandler(island_content::kSceneName, [self] {
    if (BuildCanvas* c = self.Get()) c->AdLoad();
  });
}

void BuildCanvas::OnDestroy() {
  AdsController::RemoveHandler(_rewardHandler);
  AdsController::RemoveHandler(_adButtonHandler);
  // Only the canvas that holds the place gives it up; destroying another one leaves it alone.
  if (instance == this) instance.Reset();
}

void BuildCanvas::Start() {
  InitSize();
  Init();
}

// Goes from the top layer down, one layer for each key press. The tip comes first because it can
// open over the plot panel. A closing tip or panel still counts as open, so a quick second press
// does not fall through to the layer below.
void BuildCanvas::Update() {
  if (!Input::GetKeyDown(Key::Escape)) return;
  if (moreCoinOpen) {
    CloseMoreCoinTip();
  } else if (DemolishAsked()) {
    CancelDemolish();
  } else if (switchListOpen) {
    CloseSwitchList();
  } else {
    BackHome();
  }
}

// Sizes the counter and the close button as shares of the canvas width, up to a ceiling. At a
// width of 720 the counter is about 256 by 89, its add button about 75 and the close button about
// 115; from roughly 1080 upwards the ceilings of 384 and 172 hold.
void BuildCanvas::InitSize() {
  float w = LocalData::canvasWidth;
  if (w <= 0.f) w = Canvas::SizeForScreen(Screen::Width(), Screen::Height()).x;  // entered directly
  const float a = std::min(w * 0.3555f, 384.f);
  if (Text* t = coinText.Get()) {
    if (Transform* frame = t->transform->Parent()) {
      frame->SetSizeDelta({a, a * 0.3464f});
      // Half the width plus 20 moves the centre along as the frame grows, so the gap at its side
      // stays the same.
      frame->SetAnchoredPosition({a * 0.5f + 20.f, frame->AnchoredPosition().y});
      if (Transform* add = frame->Find("AddBtn")) add->SetSizeDelta({a * 0.2943f, a * 0.2943f});
    }
  }
  const float b = std::min(w * 0.1593f, 172.f);
  if (Transform* close = transform->Find("CloseBtn")) close->SetSizeDelta({b, b});
}

// Makes the opening tweens once, paused and kept alive after they finish, so that the same tween
// can play forwards to open and backwards to close each time.
void BuildCanvas::Init() {
  ShowGold();
  if (GameObject* list = switchList.Get()) {
    if (auto* backdrop = list->GetComponent<Image>())
      _backdropTween =
          DoFade(backdrop, kBackdropAlpha, kOpenSeconds).SetEase(Ease::Linear).SetAutoKill(false).Pause();
    if (GameObject* main = list->Find("Main"))
      _mainTween = DoScale(&main->transform, kMainScale, kOpenSeconds)
                       .SetEase(Ease::OutBack)
                       .SetAutoKill(false)
                       .Pause();
  }
  if (GameObject* tip = moreCoin.Get())
    if (auto* group = tip->GetComponent<CanvasGroup>())
      _moreCoinTween = DoFade(group, 1.f, kOpenSeconds).SetEase(Ease::Linear).SetAutoKill(false).Pause();
  if (Button* ad = addCoinBtn.Get()) {
    Ref<BuildCanvas> self(this);
    ad->onClick.AddListener([self] {
      BuildCanvas* c = self.Get();
      if (!c) return;
      c->GetCheckSound();
      // Set before the advert is asked for, so the mark is in place even if the reward comes back
      // before Show returns.
      c->_advertAsked = true;
      AdsController::Show(ShowAdType::BuildCoin);
    });
  }
  if (AudioManager* audio = AudioManager::instance.Get()) audio->GetBackground();
}

void BuildCanvas::GetCheckSound() {
  if (AudioManager* audio = AudioManager::instance.Get()) audio->GetCheckSound();
}

void BuildCanvas::GetCreateBuildName(int index) {
  // An index outside the known kinds keeps the name chosen before.
  if (!IsKnownBuildType(index)) return;  // the pager has one page per kind, in their order
  createBuildName = BuildTypeName(static_cast<BuildType>(index));
}

void BuildCanvas::ShowGold() {
  if (Text* t = coinText.Get()) t->SetText(std::to_string(LocalData::curGold));
}

void BuildCanvas::ShowContent(const char* name, bool show) {
  GameObject* list = switchList.Get();
  GameObject* go = list ? list->Find(std::string("Main/Content/") + name) : nullptr;
  // An object already in the wanted state is left alone, and a missing one is passed over.
  if (go && go->ActiveSelf() != show) go->SetActive(show);
}

// The caller must have set buildLevel and switchIcon first, since the price, level text and icon
// are taken from them. Except at the top level, buildLevel is the level the press would lead to,
// not the one standing.
void BuildCanvas::OpenSwitchList(int buildId, BuildStatus status) {
  GetCheckSound();
  if (switchListOpen || moreCoinOpen) return;  // a panel is up already
  switchListOpen = true;
  _actionTaken = false;
  _closing = false;
  curMassif = buildId;
  if (GameObject* list = switchList.Get())
    if (auto* group = list->GetComponent<CanvasGroup>()) group->blocksRaycasts = true;
  _backdropTween.PlayForward();
  _mainTween.PlayForward();
  buildStatus = status;
  buildPrice = buildData ? BuildRules::Price(*buildData, buildLevel) : 0;

  GameObject* list = switchList.Get();
  GameObject* content = list ? list->Find("Main/Content") : nullptr;
  if (!content) return;
  auto icon = [&](const char* panel) {
    if (GameObject* go = content->Find(std::string(panel) + "/Icon"))
      if (auto* img = go->GetComponent<Image>()) img->sprite = switchIcon;
  };
  switch (status) {
    case BuildStatus::Max:
      ShowContent("MaxContent", true);
      icon("MaxContent");
      if (Text* t = TextAt(content, "MaxContent/Info/Level")) t->SetText(LevelText(buildLevel));
      break;
    case BuildStatus::Upgrade:
      ShowContent("UpgradeContent", true);
      icon("UpgradeContent");
      // The building still stands one level lower: when the upgrade leads to level 3, the panel
      // shows level 2 and the price of level 3.
      if (Text* t = TextAt(content, "UpgradeContent/Info/Level")) t->SetText(LevelText(buildLevel - 1));
      if (Text* t = TextAt(content, "UpgradeContent/Info/Price")) t->SetText(std::to_string(buildPrice));
      break;
    case BuildStatus::Create:
      ShowContent("CreateContent", true);
      if (Text* t = TextAt(content, "CreateContent/Info/Price")) t->SetText(std::to_string(buildPrice));
      break;
  }
}

// Starts the closing only. switchListOpen stays true until HideSwitchList runs a second later,
// which keeps plots from opening the panel halfway through.
void BuildCanvas::CloseSwitchList() {
  GetCheckSound();
  if (!switchListOpen || _closing) return;
  _closing = true;
  // The closing panel takes no more taps: the Home button beneath works at once.
  if (GameObject* list = switchList.Get())
    if (auto* group = list->GetComponent<CanvasGroup>()) group->blocksRaycasts = false;
  _backdropTween.PlayBackwards();
  _mainTween.PlayBackwards();
  Later(&BuildCanvas::HideSwitchList, kHideDelay);
}

// A step may be a lambda or a pointer to a member function, as std::function calls either on the
// canvas it is given. The Ref is checked when the time is up, not when the step is booked.
void BuildCanvas::Later(std::function<void(BuildCanvas&)> step, float seconds) {
  Ref<BuildCanvas> self(this);
  Invoke(
      [self, step = std::move(step)] {
        if (BuildCanvas* c = self.Get()) step(*c);
      },
      seconds);
}

// Ends the closing. All three contents are hidden, since OpenSwitchList only shows the one it
// needs, and the question is put away so that the next opening has its close button back.
void BuildCanvas::HideSwitchList() {
  switchListOpen = false;
  _closing = false;
  _actionTaken = false;
  for (const char* name : kContentNames) ShowContent(name, false);
  ShowDemolishQuestion(false);
  if (GameObject* list = switchList.Get())
    if (auto* group = list->GetComponent<CanvasGroup>()) group->blocksRaycasts = false;
}

// Plots are matched by their buildId, not by their place among the children; null when none has
// that number.
Transform* BuildCanvas::FindPlot(int buildId) const {
  GameObject* isl = island.Get();
  if (!isl) return nullptr;
  for (Transform* plot : isl->transform.Children()) {
    auto* bc = plot->gameObject->GetComponent<BuildController>();
    if (bc && bc->buildId == buildId) return plot;
  }
  return nullptr;
}

// Serves both the create and the upgrade button; buildStatus decides which kind name is used.
void BuildCanvas::CreateBuilding() {
  GetCheckSound();
  if (!switchListOpen || _actionTaken || _closing || moreCoinOpen) return;
  if (buildStatus == BuildStatus::Max) return;  // nothing to raise
  // Gold equal to the price is enough. With 250 gold and a price of 300 the tip opens over the
  // panel and no action is taken, so after an advert paying 300 the same button works and leaves
  // 250.
  if (LocalData::curGold < buildPrice) {
    OpenMoreCoinTip();
    return;
  }
  // Copied now because the swap runs half a second later, when the pager or a plot may have
  // changed these fields.
  Action a;
  a.plot = curMassif;
  a.level = buildLevel;
  a.kind = buildStatus == BuildStatus::Upgrade ? upgradeBuildName : createBuildName;
  // Checked before saving and paying, so an unknown plot costs nothing and the panel stays usable.
  if (!FindPlot(a.plot)) {
    Log::Warn("Island: no plot numbered " + std::to_string(a.plot) + "; nothing built");
    return;
  }
  _actionTaken = true;
  // Both are written at the press, so that nothing paid is lost if the run ends during the
  // animation; the island first and the gold only once it is saved, so that a crash or a failed save
  // can leave a building unpaid but never gold paid for nothing.
  if (!SaveBuildData(a)) {
    Log::Warn("Island: the island could not be saved; nothing built and nothing paid");
    CloseSwitchList();
    return;
  }
  LocalData::HandleGold(-buildPrice);
  if (AudioManager* am = AudioManager::instance.Get()) am->GetBuildSound();
  ShowGold();
  CloseSwitchList();
  Later([a](BuildCanvas& c) { c.SwapModel(a); }, kSwapDelay);
}

void BuildCanvas::AskDemolish() {
  GetCheckSound();
  if (!switchListOpen || _actionTaken || _closing || moreCoinOpen) return;
  ShowDemolishQuestion(true);
}

void BuildCanvas::CancelDemolish() {
  GetCheckSound();
  ShowDemolishQuestion(false);
}

// The question covers the panel, and its close button with it: Keep (or the back key) answers.
void BuildCanvas::ShowDemolishQuestion(bool shown) {
  if (GameObject* ask = demolishConfirm.Get()) ask->SetActive(shown);
  if (GameObject* list = switchList.Get())
    if (GameObject* close = list->Find("Main/CloseBtn")) close->SetActive(!shown);
}

// Read from the object itself, so there is no separate flag to keep in step with what is shown.
bool BuildCanvas::DemolishAsked() const {
  const GameObject* ask = demolishConfirm.Get();
  return ask && ask->ActiveSelf();
}

// Follows the same path as CreateBuilding, but no gold changes hands. The level is saved as 0 and
// the swap puts the empty plot's model in place.
void BuildCanvas::DestroyBuilding() {
  GetCheckSound();
  if (!switchListOpen || _actionTaken || _closing || moreCoinOpen) return;
  Action a;
  a.plot = curMassif;
  a.level = 0;
  a.kind = upgradeBuildName;
  a.demolish = true;
  if (!FindPlot(a.plot)) {
    Log::Warn("Island: no plot numbered " + std::to_string(a.plot) + "; nothing demolished");
    return;
  }
  _actionTaken = true;
  if (!SaveBuildData(a)) {
    Log::Warn("Island: the island could not be saved; nothing demolished");
    CloseSwitchList();
    return;
  }
  CloseSwitchList();
  Later([a](BuildCanvas& c) { c.SwapModel(a); }, kSwapDelay);
}

// Edits the shared records in place and then saves them, keeping a copy to put back if the save
// fails.
bool BuildCanvas::SaveBuildData(const Action& a) {
  if (!buildData) return false;
  BuildType type = BuildType::Hamburger;
  const bool known = ParseBuildType(a.kind, type);
  const std::vector<BuildList> before = buildData->buildingData;
  for (BuildList& r : buildData->buildingData) {
    if (r.id != a.plot) continue;
    // The new level is counted from the record, not from the action, and stops at kTopLevel.
    r.level = a.demolish ? 0 : std::min(r.level + 1, island_content::kTopLevel);
    // A name that is not a known kind leaves the stored kind as it was, so the Hamburger used as a
    // starting value is not written by mistake.
    if (known) r.buildType = static_cast<int32_t>(type);
  }
  if (IslandSave::SaveGameData(*buildData)) return true;
  // What is shown stays what is saved.
  buildData->buildingData = before;
  return false;
}

void BuildCanvas::SwapModel(Action a) {
  Transform* plot = FindPlot(a.plot);
  if (!plot) return;
  if (buildEffect) {
    // Created under the plot so that the offset and scale are set relative to it, and only then
    // handed to effectParent.
    GameObject* fx = tw::Instantiate(buildEffect, plot);
    fx->transform.SetLocalPosition(kEffectOffset);
    fx->transform.SetLocalScale(kEffectScale);
    if (GameObject* parent = effectParent.Get()) fx->transform.SetParent(&parent->transform, true);
  }
  BuildType type = BuildType::Hamburger;
  ParseBuildType(a.kind, type);
  std::string path = a.demolish ? island_content::kEmptyPlotModel : island_content::ModelPath(type, a.level);
  Ref<GameObject> plotRef(plot->gameObject);
  bool demolish = a.demolish;
  // Runs at once or after the old model has shrunk. It holds copies and a Ref to the plot rather
  // than the canvas, so it does not depend on the canvas still being there.
  auto place = [plotRef, path, demolish] {
    GameObject* p = plotRef.Get();
    if (!p) return;
    TemplatePtr tmpl = Assets::HasTemplate(path) ? Assets::GetTemplate(path) : nullptr;
    if (!tmpl) {
      Log::Warn("Island: no model " + path + "; showing the empty plot");
      tmpl = Assets::GetTemplate(island_content::kEmptyPlotModel);
      if (!tmpl) return;
    }
    GameObject* model = tw::Instantiate(tmpl, &p->transform);
    // The model has to be child 0, because the next swap takes child 0 as the old model.
    model->transform.SetSiblingIndex(0);
    // A new building grows from nothing; an empty plot appears at full size.
    if (!demolish) {
      model->transform.SetLocalScale(Vec3(0.f));
      DoScale(&model->transform, 1.f, kShrinkSeconds).SetEase(Ease::Linear);
    }
  };
  Transform* old = plot->ChildCount() > 0 ? plot->GetChild(0) : nullptr;
  // With no old model, or one already on its way out, there is nothing to shrink, so the new one
  // is placed straight away.
  if (!old || old->gameObject->DestroyRequested()) {
    place();
    return;
  }
  Ref<GameObject> oldRef(old->gameObject);
  // The tween dies with the old model; a model already gone skips the swap.
  DoScale(old, 0.f, kShrinkSeconds).SetEase(Ease::Linear).OnComplete([oldRef, place] {
    GameObject* m = oldRef.Get();
    if (!m || m->DestroyRequested()) return;
    m->transform.SetParent(nullptr, false);  // out of child 0 at once; destroyed at the frame's end
    tw::Destroy(m);
    place();
  });
}

// The object is switched on before its fade starts, and the advert button is brought up to date at
// each opening.
void BuildCanvas::OpenMoreCoinTip() {
  if (moreCoinOpen) return;
  GameObject* tip = moreCoin.Get();
  if (!tip) return;
  moreCoinOpen = true;
  _tipClosing = false;
  tip->SetActive(true);
  _moreCoinTween.PlayForward();
  AdLoad();
}

// moreCoinOpen stays true until the tip is hidden 0.75 s later, so the panel's build and demolish
// buttons do nothing while it fades.
void BuildCanvas::CloseMoreCoinTip() {
  GetCheckSound();
  if (!moreCoinOpen || _tipClosing) return;
  _tipClosing = true;
  _moreCoinTween.PlayBackwards();
  Later(&BuildCanvas::CloseMoreCoinTipObject, kTipHideDelay);
}

void BuildCanvas::CloseMoreCoinTipObject() {
  moreCoinOpen = false;
  _tipClosing = false;
  if (GameObject* tip = moreCoin.Get()) tip->SetActive(false);
}

void BuildCanvas::AddGold() {
  LocalData::HandleGold(kAdvertGold);
  if (AudioManager* am = AudioManager::instance.Get()) am->GetPurchaseSound();
  ShowGold();
}

void BuildCanvas::AdLoad() {
  Button* btn = addCoinBtn.Get();
  if (!btn) return;
  const bool loaded = AdsController::RewardLoaded();
  btn->interactable = loaded;
  if (GameObject* noAd = btn->gameObject->Find("NoAd"))
    if (noAd->ActiveSelf() == loaded) noAd->SetActive(!loaded);
}

void BuildCanvas::BackHome() {
  GetCheckSound();
  if (_loading) return;  // one load at a time
  // Tested before _loading is set, so a missing scene leaves the button working and the music
  // playing.
  if (!Engine::HasScene(island_content::kHomeSceneName)) {
    Log::Warn(std::string("Island: no scene '") + island_content::kHomeSceneName + "' to go back to");
    return;
  }
  _loading = true;
  if (AudioManager* audio = AudioManager::instance.Get()) audio->StopBackground();
  StartSequence(LoadLevel(island_content::kHomeSceneName));
}

// Takes the name by value because the sequence goes on over many frames, after the caller's
// argument is gone. The slider and text are held by Ref and checked at each use for the same
// reason.
tw::Sequence BuildCanvas::LoadLevel(std::string target) {
  GameObject* panel = loading.Get();
  if (panel) panel->SetActive(true);
  std::shared_ptr<AsyncOperation> op = Engine::Current().LoadSceneAsync(target);
  op->allowSceneActivation = false;
  GameObject* sliderObject = panel ? panel->Find("Slider") : nullptr;
  Ref<Slider> slider(sliderObject ? sliderObject->GetComponent<Slider>() : nullptr);
  Ref<Text> text(panel ? TextAt(panel, "SliderText") : nullptr);
  while (!op->isDone) {
    // The scene is held back until progress reaches 0.9, which counts as loaded: the bar jumps to
    // 100% and the scene is let in a second later. Below that the real figure shows, so 0.45 reads
    // "45.00%".
    if (op->progress >= 0.9f) {
      if (Slider* s = slider.Get()) s->SetValue(1.f);
      if (Text* t = text.Get()) t->SetText("100%");
      co_await Wait(1.f);
      op->allowSceneActivation = true;
    } else {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.2f%%", static_cast<double>(op->progress * 100.f));
      if (Slider* s = slider.Get()) s->SetValue(op->progress);
      if (Text* t = text.Get()) t->SetText(buf);
    }
    co_await NextFrame();
  }
}
