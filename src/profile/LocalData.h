#pragma once
// The player's profile: one process-wide set of values that every screen reads directly. GameInit
// loads it from the preference store once at boot; every setter writes its value through at once.
#include <cstdint>
#include <string>

#include "profile/GameModes.h"
#include "profile/MapTable.h"
#include "profile/SettingsData.h"

class LocalData {
 public:
  // Maps the game ships (the rows of the map table); a stored map outside 1 to this reads as the
  // nearest one.
  static constexpr int32_t kMapTotal = map_table::kCount;
  // A typed name keeps this many characters a reader sees; a longer stored name is shown cut.
  static constexpr int kUserNameLimit = 24;
  // The most an upgrade value goes to: each step costs 1000 gold or an advert, so a million steps is
  // past any player, and the shown sums ("+ 100%") stay far from the 32-bit edge.
  static constexpr int32_t kUpgradeMost = 1000000;

  // A new profile's values, also those of a key absent from the store.
  struct Defaults {
    static constexpr const char* mode = modes::kClassic;
    static constexpr const char* userName = "RizedAdaverovo";
    static constexpr const char* whirlpoolSkin = "skin_blue";
    static constexpr const char* arrowSkin = "arrow_0";
    static constexpr int32_t gold = 0;
    static constexpr int32_t mapCount = 0;
    static constexpr int32_t map = 1;
    static constexpr int32_t growUpLevel = 1;
    // The three upgrade values read 0 until the profile loads and 1 when their key is absent.
    static constexpr int32_t upgradeBeforeLoad = 0;
    static constexpr int32_t upgradeUnstored = 1;
  };

  static std::string curMode;  // "Classic" (with rivals) or "Single"
  static std::string userName;
  static std::string curWhirlpoolSkin;  // sprite resource "Skin/" + name
  static std::string curArrowSkin;      // sprite resource "Skin/" + name
  static int32_t curGold;
  static int32_t mapCount;        // shells collected over all matches; never spent
  static int32_t curMap;          // highest unlocked map, from 1
  static int32_t curGrowUpLevel;  // attribute the next upgrade raises: 1 size, 2 growth rate, 3 speed
  static int32_t curDefaultSize;
  static int32_t curGrowthRate;
  static int32_t curMoveSpeed;
  static bool languageIsChinese;  // not stored
  static float canvasWidth;       // not stored; set by the boot screen
  static SettingsData settingsData;

  // Loads the profile. A stored value the game can never have written (a map outside 1 to kMapTotal,
  // an unknown mode, an upgrade level outside 1 to 3, an upgrade value outside 0 to kUpgradeMost,
  // negative gold or shell count) reads as the nearest sound value with one log line; the store keeps
  // it until the next write of that key.
  static void GameInit();

  static void SetGameMode(const std::string& mode);
  // Keeps the first kUserNameLimit characters of the name.
  static void SetUserName(const std::string& name);
  static void SetSkin(const std::string& skinName);
  static void SetArrowSkin(const std::string& skinName);
  static void HandleGold(int32_t num);
  static void HandleMapCount(int32_t num);
  static void UnlockMap(int32_t num);
  static void HandleCurGrowUpLevel(int32_t target);
  // One upgrade step: the value the level raises and the next level are written as one transaction.
  // A value at kUpgradeMost stays there.
  static void HandleDefaultSize();
  static void HandleGrowthRate();
  static void HandleMoveSpeed();
  // True when the value the current level raises is at kUpgradeMost: a step would add nothing.
  static bool UpgradeAtCeiling();
  static void SetLanguageIsChinese(bool isTrue);

  // Writes settingsData under "Settings" (the settings panel calls this after flipping a switch) and
  // applies it.
  static void SaveSettings();
  // Puts the settings that the platform carries out in force: the text size and the vibration switch.
  static void ApplySettings();

  // False while progress cannot be saved (a read-only or full disk): changes then wait in memory and
  // are written once the store takes writes again. Screens show a small notice meanwhile.
  static bool StoreWritable();
  // A name as screens show it: its first kUserNameLimit characters.
  static std::string ShownName(const std::string& name);

  // Back to the values the class has before GameInit (tests).
  static void ResetToInitialValues();
};
