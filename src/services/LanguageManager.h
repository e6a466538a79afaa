#pragma once
// Holds the interface language for the whole run (survives scene loads; a later copy stands down).
// A stored choice wins; until the player first picks one, the device language applies at every start.
#include "platform/core/Engine.h"
#include "services/LanguageInfo.h"

class LanguageManager : public tw::Behaviour {
 public:
  static constexpr const char* kStoreKey = "LanguageData";

  static tw::Ref<LanguageManager> Instance;
  LanguageInfo languageInfo;  // the initial record until Awake reads the store

  // Applies languageInfo: the stored choice, or the device language while there is none.
  void GetLanguage();
  // Records a choice made by the player, stores it and applies it.
  void SetLanguage(Language target);
  // Detects the device language into Config::language and languageInfo.language; stores nothing.
  void CheckLanguage();

  // Creates the one manager of the run if there is none (boot, home and match scenes call it).
  static LanguageManager* Ensure();

  void Awake() override;
  void OnDestroy() override;
};
