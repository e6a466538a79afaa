/*
 * Settles which interface language is in force and hands it to Config, Localization and the
 * Chinese flag in LocalData. Awake loads the stored record, and SetLanguage changes and stores it;
 * both then go through GetLanguage, so a start and a player's choice are applied the same way.
 */
#include "services/LanguageManager.h"

#include "platform/device/Localization.h"
#include "platform/device/Log.h"
#include "platform/device/SystemLanguage.h"
#include "platform/storage/PreferenceStore.h"
#include "profile/LocalData.h"
#include "services/Config.h"

using namespace tw;

Ref<LanguageManager> LanguageManager::Instance;

void LanguageManager::Awake() {
  SkipFrameHooks(kUpdateHook | kFixedUpdateHook | kLateUpdateHook);
  // A second copy leaves before it reads the store or applies a language, so it cannot disturb the
  // one in force.
  if (Instance && Instance.Get() != this) {
    Engine::Current().Destroy(gameObject);
    return;
  }
  Instance = this;
  Engine::Current().DontDestroyOnLoad(gameObject);

  // The initial record serves twice: as the text when nothing is stored, and as the fallback
  // handed to the parser.
  const LanguageInfo initial = languageInfo;
  std::string text = PreferenceStore::GetString(kStoreKey, initial.ToJson());
  bool ok = true;
  languageInfo = LanguageInfo::FromJson(text, initial, &ok);
  if (!ok) {
    constexpr size_t kShown = 80;
    std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
    Log::Warn("Language: stored \"LanguageData\" is not a language record (" + shown +
              "); following the device language");
  }
  GetLanguage();
}

void LanguageManager::OnDestroy() {
  // A copy that stood down must not clear the reference to the surviving manager.
  if (Instance.Get() == this) Instance.Reset();
}

LanguageManager* LanguageManager::Ensure() {
  if (Instance) return Instance.Get();
  if (!Engine::HasCurrent()) return nullptr;
  GameObject* go = Engine::Current().CreateObject("LanguageManager");
  return go->AddComponent<LanguageManager>();
}

void LanguageManager::GetLanguage() {
  if (languageInfo.isSetLanguage) {
    Config::language = languageInfo.language;
  } else {
    CheckLanguage();
  }
  Localization::SetLanguage(LanguageName(Config::language));
  // The few texts built in code pick their Chinese variant by this flag.
  LocalData::SetLanguageIsChinese(Localization::Chinese());
}

void LanguageManager::SetLanguage(Language target) {
  languageInfo.language = target;
  // Set before GetLanguage runs; otherwise device detection would overwrite the choice.
  languageInfo.isSetLanguage = true;
  PreferenceStore::SetString(kStoreKey, languageInfo.ToJson());
  GetLanguage();
}

void LanguageManager::CheckLanguage() {
  const char* note = nullptr;
  const Language found = LanguageForDevice(SystemLanguage::Name(), &note);
  if (note != nullptr) Log::Info(note);
  Config::language = found;
  languageInfo.language = found;
}
