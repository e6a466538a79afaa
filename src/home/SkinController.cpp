/*
 * Runs the skin shop: it connects buttons, adverts and language changes, brings the entries in
 * line with the profile, and carries out use, purchase and unlock. Use, purchase and grant work on
 * SelectSkin, the entry selected last, and stop with a warning when there is none. A gold purchase
 * and an advert reward both end in GetSkin, which wears the skin through SkinUseButton and stores
 * it as owned. OnDestroy gives back the handlers that Awake registered.
 */
#include "home/SkinController.h"

#include <algorithm>
#include <vector>

#include "ads/AdsController.h"
#include "home/content/SkinOffers.h"
#include "platform/assets/Assets.h"
#include "platform/device/Localization.h"
#include "platform/device/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"

using namespace tw;

Ref<SkinController> SkinController::sc;

namespace {
// Every live shop, so that a screen built while an old one still stood takes over when it goes.
std::vector<Ref<SkinController>>& LiveShops() {
  static std::vector<Ref<SkinController>> live;
  return live;
}
}  // namespace

namespace {
constexpr const char* kOwned = "yes";
constexpr float kOpenSeconds = 0.5f;
constexpr float kGridMargin = 120.f;  // the panel's width less the cells of a row
constexpr float kMaxCell = 320.f;
constexpr int kColumns = 3;
}  // namespace

void SkinController::ClickSound() {
  if (AudioManager::instance) AudioManager::instance->GetCheckSound();
}

bool SkinController::StoredAsOwned(const std::string& name) {
  // A name that was never stored reads as "no", so only an exact "yes" counts as owned.
  return PreferenceStore::GetString(name, "no") == kOwned;
}

void SkinController::Awake() {
  SkipFrameHooks(kUpdateHook | kFixedUpdateHook | kLateUpdateHook);
  if (!sc) sc = this;
  LiveShops().emplace_back(this);
  if (Transform* p = transform->Find("Panel")) _panel = p->gameObject;
  if (_panel) {
    // Grows the panel to full size from the scale 0 it was built with. The tween is kept after it
    // ends because OpenSkin and CloseSkin play the same one forwards and backwards; once it is
    // back at its start, the panel is switched off.
    _panelScale = DoScale(&_panel->transform, 1.f, kOpenSeconds)
                      .SetEase(Ease::OutBack)
                      .SetAutoKill(false)
                      .OnRewind([this] {
                        if (_panel) _panel->SetActive(false);
                      })
                      .Pause();
  } else {
    Log::Warn("Skin shop: no child \"Panel\"");
  }
  if (unLockBtn) unLockBtn->onClick.AddListener([this] { UnlockByAdvert(); });
  // The handlers capture this, so their ids are kept for OnDestroy; one left registered would call
  // into a destroyed shop.
  _rewardHandler = AdsController::AddRewardHandler(ShowAdType::Skin, [this] { GetSkin(); });
  _adButtonHandler = AdsController::AddAdButtonHandler("Home", [this] { AdLoad(); });
  _languageListener = Localization::AddListener([this] { FollowLanguage(); });
}

void SkinController::Start() {
  // A stored skin that no entry sells (an old or edited profile) would leave the match and the
  // preview without a picture: the default one is worn instead.
  auto sold = [](const std::vector<SkinOffer>& offers, const std::string& name) {
    return std::any_of(offers.begin(), offers.end(), [&](const SkinOffer& o) { return name == o.name; });
  };
  if (!sold(WhirlpoolOffers(), LocalData::curWhirlpoolSkin)) {
    Log::Warn("Skin shop: whirlpool skin \"" + LocalData::curWhirlpoolSkin + "\" is not sold; wearing " +
              kDefaultWhirlpoolSkin);
    LocalData::curWhirlpoolSkin = kDefaultWhirlpoolSkin;
    if (whirlpoolSkinUsed) whirlpoolSkinUsed(LocalData::curWhirlpoolSkin);
  }
  if (!sold(ArrowOffers(), LocalData::curArrowSkin)) {
    Log::Warn("Skin shop: arrow skin \"" + LocalData::curArrowSkin + "\" is not sold; wearing " +
              kDefaultArrowSkin);
    LocalData::curArrowSkin = kDefaultArrowSkin;
  }

  auto init = [this](GridLayoutGroup* grid, Type kind) {
    if (!grid) return;
    for (Transform* child : grid->transform->Children())
      if (auto* entry = child->gameObject->GetComponent<SkinSelect>()) InitSkinList(*entry, kind);
  };
  // With the arrows done last, the arrow in use would be left as the selection, so the whirlpool
  // is selected again below.
  init(whirlpoolSkin.Get(), Type::whirlpool);
  init(arrowSkin.Get(), Type::arrow);
  // The lists share one selection; the shop opens on the whirlpool in use.
  if (GridLayoutGroup* grid = whirlpoolSkin.Get())
    if (Transform* t = grid->transform->Find(LocalData::curWhirlpoolSkin))
      if (auto* entry = t->gameObject->GetComponent<SkinSelect>()) {
        if (entry->toggle && entry->toggle->IsOn()) {
          entry->SelectSkin(true);
        } else if (entry->toggle) {
          entry->toggle->SetIsOn(true);
        }
      }
  Layout();
  FollowLanguage();
  RefreshGold();
  AdLoad();
  // Built open at scale 0 so the lists could take their selection; closed from here on.
  if (_panel && !_open) _panel->SetActive(false);
}

void SkinController::OnDestroy() {
  AdsController::RemoveHandler(_rewardHandler);
  AdsController::RemoveHandler(_adButtonHandler);
  Localization::RemoveListener(_languageListener);
  _rewardHandler = _adButtonHandler = _languageListener = 0;
  auto& live = LiveShops();
  std::erase_if(live, [this](const Ref<SkinController>& r) { return !r || r.Get() == this; });
  // Has to follow the erase, so that front() is the oldest other shop still alive and not this
  // one.
  if (sc.Get() == this) sc = live.empty() ? Ref<SkinController>() : live.front();
}

void SkinController::InitSkinList(SkinSelect& current, Type curType) {
  if (StoredAsOwned(current.gameObject->name)) {
    current.SkinType = SkinType::have;
    HandleSelectSkin();
  }
  // SkinType has to be settled before this, since the tags follow it; a stored skin would
  // otherwise still show its price.
  current.RefreshTags();
  const std::string& inUse =
      curType == Type::whirlpool ? LocalData::curWhirlpoolSkin : LocalData::curArrowSkin;
  if (current.gameObject->name == inUse && current.toggle) {
    // A toggle that is already on gives no value change when set on again, so the entry is told
    // directly; otherwise SetIsOn reaches SelectSkin through the listener added in BuildEntry.
    if (current.toggle->IsOn()) {
      current.SelectSkin(true);
    } else {
      current.toggle->SetIsOn(true);
    }
  }
}

void SkinController::Layout() {
  canvasWidth = transform->RectSize().x;
  // A canvas 1080 wide gives (1080 - 120) / 3 = 320, just the cap; 900 gives 260, and a wider
  // canvas keeps 320.
  const float cell = std::min((canvasWidth - kGridMargin) / kColumns, kMaxCell);
  for (GridLayoutGroup* grid : {whirlpoolSkin.Get(), arrowSkin.Get()}) {
    if (!grid) continue;
    grid->cellSize = Vec2(cell);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kColumns;
    // Room for the rows, so the scroll view knows how far the list goes.
    int rows = (grid->transform->ChildCount() + kColumns - 1) / kColumns;
    Vec2 size = grid->transform->SizeDelta();
    // Seven entries make (7 + 2) / 3 = 3 rows, so three cells and two gaps. For an empty list max
    // keeps the gap count at 0 instead of -1.
    grid->transform->SetSizeDelta({size.x, rows * cell + std::max(0, rows - 1) * grid->spacing.y});
    grid->LayoutNow();
  }
}

void SkinController::FollowLanguage() {
  // Lists and the in-use mark read from the right in a right-to-left language.
  const bool rtl = Localization::RightToLeft();
  if (GameObject* inUse = CurrentUse.Get())
    if (auto* row = inUse->GetComponent<HorizontalLayoutGroup>()) {
      row->reverseArrangement = rtl;
      row->LayoutNow();
    }
  for (GridLayoutGroup* grid : {whirlpoolSkin.Get(), arrowSkin.Get()}) {
    if (!grid) continue;
    grid->startCorner = rtl ? GridLayoutGroup::Corner::UpperRight : GridLayoutGroup::Corner::UpperLeft;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->LayoutNow();
  }
}

void SkinController::RefreshGold() {
  if (goldText) goldText->SetText(std::to_string(LocalData::curGold));
  if (goldChanged) goldChanged();
}

void SkinController::OpenSkin() {
  ClickSound();
  isInit = true;
  _open = true;
  RefreshGold();
  AdLoad();
  if (_panel) _panel->SetActive(true);
  _panelScale.PlayForward();
}

void SkinController::CloseSkin() {
  ClickSound();
  // IsOpen turns false at once, while the panel stays active until the tween has shrunk it and its
  // rewind step hides it.
  _open = false;
  _panelScale.PlayBackwards();
}

void SkinController::SkinUseButton() {
  ClickSound();
  SkinSelect* e = SelectSkin.Get();
  if (!e) {
    Log::Warn("Skin shop: no skin selected to use");
    return;
  }
  if (e->type == Type::arrow) {
    LocalData::SetArrowSkin(e->gameObject->name);
  } else {
    if (whirlpoolSkinUsed) whirlpoolSkinUsed(e->gameObject->name);
    LocalData::SetSkin(e->gameObject->name);
  }
  HandleSelectSkin();
}

void SkinController::GetSkin() {
  SkinSelect* e = SelectSkin.Get();
  if (!e) {
    Log::Warn("Skin shop: no skin selected to grant");
    return;
  }
  // Putting it in use and owning it are one commit, so a crash never leaves half of it stored.
  PreferenceStore::Transaction([&] {
    SkinUseButton();
    e->SkinType = SkinType::have;
    PreferenceStore::SetString(e->gameObject->name, kOwned);
  });
  e->RefreshTags();
}

void SkinController::SkinBuyButton() {
  ClickSound();
  SkinSelect* e = SelectSkin.Get();
  if (!e) {
    Log::Warn("Skin shop: no skin selected to buy");
    return;
  }
  if (e->SkinType != SkinType::gold) return;  // owned or advert-only: nothing to pay for
  if (LocalData::curGold < e->Price) {
    if (openTips) {
      openTips();
    } else {
      Log::Warn("Skin shop: not enough gold and no more-coin tip to open");
    }
    return;
  }
  const int32_t price = e->Price;
  // Gold spent and skin granted commit together: a crash takes both or neither.
  PreferenceStore::Transaction([&] {
    // GetSkin opens its own transaction inside this one, and the joint commit rests on that
    // nesting. It also turns the entry's SkinType to have, so a second tap stops at the type check
    // above and is not charged again.
    GetSkin();
    LocalData::HandleGold(-price);
  });
  if (AudioManager* am = AudioManager::instance.Get()) am->GetPurchaseSound();
  RefreshGold();
}

// The mark and the three buttons are built on the same spot of the action row, so showing one
// means hiding the others.
void SkinController::HandleSelectSkin() {
  if (CurrentUse) CurrentUse->SetActive(true);
  for (const Ref<GameObject>& b : {UseButton, BuyButton, AdButton})
    if (b) b->SetActive(false);
}

void SkinController::AdLoad() {
  Button* b = unLockBtn.Get();
  if (!b) return;
  const bool loaded = AdsController::RewardLoaded();
  if (b->interactable != loaded) b->interactable = loaded;
  // The mark is the opposite of loaded, so equal values mean it is out of date: an advert is ready
  // and the mark still shows, or none is ready and it is hidden.
  if (Transform* noAd = b->transform->Find("NoAd"))
    if (noAd->gameObject->ActiveSelf() == loaded) noAd->gameObject->SetActive(!loaded);
}

void SkinController::UnlockByAdvert() {
  ClickSound();
  // Grants nothing itself: the skin comes later, when the reward handler from Awake calls GetSkin.
  AdsController::Show(ShowAdType::Skin);
}
