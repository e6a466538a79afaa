/*
 * Offers the state of the skin shop and of the language as two script values, each a function that
 * writes one line of key=value pairs. They read LocalData, the store and the live controllers
 * without changing them, and report a controller that does not exist as "none", "closed" or 0.
 */
#include "home/ShopScriptValues.h"

#include <sstream>

#include "home/SettingsManager.h"
#include "home/SkinController.h"
#include "home/content/SkinOffers.h"
#include "platform/app/ScriptValues.h"
#include "platform/device/Localization.h"
#include "profile/LocalData.h"
#include "services/LanguageManager.h"

namespace {

std::string Skins() {
  std::ostringstream o;
  o << "whirlpool=" << LocalData::curWhirlpoolSkin << " arrow=" << LocalData::curArrowSkin << " owned=";
  bool first = true;
  for (const auto* offers : {&WhirlpoolOffers(), &ArrowOffers()})
    for (const SkinOffer& offer : *offers) {
      // A skin offered as have needs no store entry; the others are listed only with "yes" stored.
      // Whirlpools come first, then arrows, in one comma-separated list.
      if (offer.how != SkinType::have && !SkinController::StoredAsOwned(offer.name)) continue;
      o << (first ? "" : ",") << offer.name;
      first = false;
    }
  SkinController* sc = SkinController::sc.Get();
  o << " selected=" << (sc && sc->SelectSkin ? sc->SelectSkin->gameObject->name : std::string("none"))
    << " shop=" << (sc && sc->IsOpen() ? "open" : "closed");
  return o.str();
}

std::string LanguageValue() {
  std::ostringstream o;
  LanguageManager* m = LanguageManager::Instance.Get();
  SettingsManager* s = SettingsManager::instance.Get();
  o << "language=" << tw::Localization::Language()
    << " chosen=" << (m && m->languageInfo.isSetLanguage ? 1 : 0)
    << " chinese=" << (LocalData::languageIsChinese ? 1 : 0)
    << " rtl=" << (tw::Localization::RightToLeft() ? 1 : 0)
    << " settings=" << (s && s->IsOpen() ? "open" : "closed");
  return o.str();
}

}  // namespace

void RegisterShopScriptValues() {
  tw::ScriptValues::Register("skins", Skins);
  tw::ScriptValues::Register("language", LanguageValue);
}
