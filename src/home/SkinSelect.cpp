/*
 * Handles the picking of one tile in the skin shop. SelectSkin copies the tile's picture to the
 * shared SkinController's preview, records the tile as the selection its buttons act on, and shows
 * the action that fits.
 */
#include "home/SkinSelect.h"

#include "home/SkinController.h"
#include "profile/LocalData.h"

void SkinSelect::Awake() {
  SkipFrameHooks(kUpdateHook | kFixedUpdateHook | kLateUpdateHook);
}

void SkinSelect::RefreshTags() {
  if (tw::GameObject* p = priceTag.Get()) p->SetActive(SkinType == ::SkinType::gold);
  if (tw::GameObject* a = adTag.Get()) a->SetActive(SkinType == ::SkinType::ads);
}

void SkinSelect::SelectSkin(bool check) {
  // Switching off is ignored; the entry that switches on redraws the row.
  if (!check) return;
  SkinController* sc = SkinController::sc.Get();
  if (!sc) return;
  if (sc->isInit) sc->ClickSound();
  tw::Image* preview = type == Type::whirlpool ? sc->currentSkin.Get() : sc->currentArrow.Get();
  if (preview && skinImage) preview->sprite = skinImage->sprite;
  _currentSkinName = type == Type::whirlpool ? LocalData::curWhirlpoolSkin : LocalData::curArrowSkin;
  sc->SelectSkin = this;
  auto show = [](const tw::Ref<tw::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
  };
  // Each case sets all four action objects, so nothing stays from the entry selected before.
  switch (SkinType) {
    case ::SkinType::ads:
      show(sc->CurrentUse, false);
      show(sc->UseButton, false);
      show(sc->BuyButton, false);
      show(sc->AdButton, true);
      sc->AdLoad();
      break;
    case ::SkinType::gold:
      show(sc->CurrentUse, false);
      show(sc->UseButton, false);
      show(sc->AdButton, false);
      show(sc->BuyButton, true);
      if (sc->BuyPrice) sc->BuyPrice->SetText(std::to_string(Price));
      break;
    case ::SkinType::have: {
      // Owned entries show the mark if worn, otherwise the use button.
      bool inUse = gameObject->name == _currentSkinName;
      show(sc->CurrentUse, inUse);
      show(sc->UseButton, !inUse);
      show(sc->BuyButton, false);
      show(sc->AdButton, false);
      break;
    }
  }
}
