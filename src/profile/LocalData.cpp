/*
 * Mirrors the stored profile in static fields that the rest of the program reads directly.
 * GameInit reads the keys, brings unsound values into range in memory without writing them back,
 * then applies the settings and loads the daily record. After that, the setters of stored values
 * change the field and write its key together, while settings are edited in settingsData and
 * stored by SaveSettings. The three upgrades take turns: each raise also writes which attribute
 * comes next, in the same transaction.
 */
#include "profile/LocalData.h"

#include <algorithm>
#include <limits>

#include "platform/device/Log.h"
#include "platform/device/Vibration.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLength.h"
#include "profile/DailyTide.h"

namespace {

// These names are the link to profiles already stored: after a rename the old value is no longer
// found and the default takes its place.
constexpr const char* kGold = "Gold";
constexpr const char* kMode = "Mode";
constexpr const char* kUserName = "UserName";
constexpr const char* kSkin = "Skin";
constexpr const char* kArrowSkin = "ArrowSkin";
constexpr const char* kMapCount = "MapCount";
constexpr const char* kMap = "Map";
constexpr const char* kDefaultSize = "DefaultSize";
constexpr const char* kGrowthRate = "GrowthRate";
constexpr const char* kMoveSpeed = "MoveSpeed";
constexpr const char* kCurGrowUpLevel = "CurGrowUpLevel";
constexpr const char* kSettings = "Settings";

// Stored values are 32-bit; a sum past the range stops at its end rather than wrapping a rich
// player's balance into debt.
int32_t AddClamped(int32_t value, int32_t delta, const char* what) {
  // Two 32-bit values always fit in a 64-bit sum, so the check sees the true result: 2147483000
  // plus 1000 stops at 2147483647.
  int64_t sum = static_cast<int64_t>(value) + delta;
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  if (sum < lo || sum > hi) {
    tw::Log::Warn(std::string("Profile: ") + what + " out of range; kept at the limit");
    return static_cast<int32_t>(sum < lo ? lo : hi);
  }
  return static_cast<int32_t>(sum);
}

// A stored number outside [lo, hi] reads as the nearest end of it, said once.
int32_t Sound(int32_t value, int32_t lo, int32_t hi, const char* key, const std::string& range) {
  // Nothing is written back here. `range` serves only the log line, so its words must be kept in
  // step with lo and hi.
  if (value >= lo && value <= hi) return value;
  int32_t nearest = value < lo ? lo : hi;
  tw::Log::Warn(std::string("Profile: stored \"") + key + "\" " + std::to_string(value) + " is not " + range +
                "; using " + std::to_string(nearest));
  return nearest;
}

// The first upgrade jumps from 0 to 5; each later one adds 1, up to the ceiling.
int32_t UpgradeStep(int32_t value, const char* what) {
  if (value >= LocalData::kUpgradeMost) {
    tw::Log::Warn(std::string("Profile: ") + what + " is at its ceiling; kept there");
    return value;
  }
  // The jump to 5 applies only to a stored 0; a profile without the key loads as 1, and its first
  // upgrade gives 2.
  return std::min(AddClamped(value, value == 0 ? 5 : 1, what), LocalData::kUpgradeMost);
}

// Raises one upgrade value and moves the level on to the next attribute, in one write.
void RaiseUpgrade(int32_t& value, const char* key, int32_t nextLevel, const char* what) {
  // One transaction keeps the value and the level together in the store, so neither is saved
  // without the other. At the ceiling the value stays but the level still moves on, which keeps
  // the turn going to the other attributes.
  tw::PreferenceStore::Transaction([&] {
    LocalData::HandleCurGrowUpLevel(nextLevel);
    value = UpgradeStep(value, what);
    tw::PreferenceStore::SetInt(key, value);
  });
}

}  // namespace

std::string LocalData::curMode = Defaults::mode;
std::string LocalData::userName = Defaults::userName;
std::string LocalData::curWhirlpoolSkin = Defaults::whirlpoolSkin;
std::string LocalData::curArrowSkin = Defaults::arrowSkin;
int32_t LocalData::curGold = Defaults::gold;
int32_t LocalData::mapCount = Defaults::mapCount;
int32_t LocalData::curMap = Defaults::map;
int32_t LocalData::curGrowUpLevel = Defaults::growUpLevel;
// The 0 held before loading gives no bonus, just like 1: GrowthBonus::Steps clamps both to zero
// steps.
int32_t LocalData::curDefaultSize = Defaults::upgradeBeforeLoad;
int32_t LocalData::curGrowthRate = Defaults::upgradeBeforeLoad;
int32_t LocalData::curMoveSpeed = Defaults::upgradeBeforeLoad;
bool LocalData::languageIsChinese = false;
float LocalData::canvasWidth = 0;
SettingsData LocalData::settingsData;

void LocalData::GameInit() {
  using tw::PreferenceStore;
  // The raw values are all read first; the checks further down then correct the fields in place.
  curGold = PreferenceStore::GetInt(kGold, Defaults::gold);
  curMode = PreferenceStore::GetString(kMode, Defaults::mode);
  userName = PreferenceStore::GetString(kUserName, Defaults::userName);
  curWhirlpoolSkin = PreferenceStore::GetString(kSkin, Defaults::whirlpoolSkin);
  curArrowSkin = PreferenceStore::GetString(kArrowSkin, Defaults::arrowSkin);
  mapCount = PreferenceStore::GetInt(kMapCount, Defaults::mapCount);
  curMap = PreferenceStore::GetInt(kMap, Defaults::map);
  curDefaultSize = PreferenceStore::GetInt(kDefaultSize, Defaults::upgradeUnstored);
  curGrowthRate = PreferenceStore::GetInt(kGrowthRate, Defaults::upgradeUnstored);
  curMoveSpeed = PreferenceStore::GetInt(kMoveSpeed, Defaults::upgradeUnstored);
  curGrowUpLevel = PreferenceStore::GetInt(kCurGrowUpLevel, Defaults::growUpLevel);

  // Values the game never writes would leave screens stuck (an upgrade level past 3) or a match on
  // a map that does not exist; negative gold or an upgrade value past what play reaches would show
  // as such, and sums built on them could leave the 32-bit range.
  if (!modes::IsMode(curMode)) {
    constexpr size_t kShown = 40;
    std::string shown = curMode.size() > kShown ? curMode.substr(0, kShown) + "..." : curMode;
    tw::Log::Warn("Profile: stored \"Mode\" \"" + shown + "\" is no mode; using Classic");
    curMode = Defaults::mode;
  }
  // Cuts only the name in memory; a longer stored one stays until SetUserName writes the key.
  userName = ShownName(userName);
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  curGold = Sound(curGold, 0, kMost, kGold, "0 or more");
  mapCount = Sound(mapCount, 0, kMost, kMapCount, "0 or more");
  // With six rows in the map table, a stored 9 reads as 6 and a stored 0 as 1.
  curMap = Sound(curMap, 1, kMapTotal, kMap, "one of the maps 1 to " + std::to_string(kMapTotal));
  const std::string upgradeRange = "0 to " + std::to_string(kUpgradeMost);
  curDefaultSize = Sound(curDefaultSize, 0, kUpgradeMost, kDefaultSize, upgradeRange);
  curGrowthRate = Sound(curGrowthRate, 0, kUpgradeMost, kGrowthRate, upgradeRange);
  curMoveSpeed = Sound(curMoveSpeed, 0, kUpgradeMost, kMoveSpeed, upgradeRange);
  // UpgradeAtCeiling knows just these three levels, and each upgrade method hands on one of them.
  curGrowUpLevel = Sound(curGrowUpLevel, 1, 3, kCurGrowUpLevel, "one of the levels 1 to 3");

  // Without a stored record the one in memory stands (its own text is the default).
  std::string text = PreferenceStore::GetString(kSettings, settingsData.ToJson());
  bool ok = true;
  // Even when the text is refused, FromJson returns settings, and those are used; the log line
  // names the music and sound that result.
  SettingsData loaded = SettingsData::FromJson(text, &ok);
  if (!ok) {
    constexpr size_t kShown = 80;
    std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
    tw::Log::Warn("Profile: stored \"Settings\" is not a settings record (" + shown + "); using music " +
                  (loaded.music ? "on" : "off") + ", sound " + (loaded.sound ? "on" : "off"));
  }
  // Has to be assigned before ApplySettings, which reads this field and not the local copy.
  settingsData = loaded;
  ApplySettings();
  DailyTide::Load();
}

// Takes the mode as given, so pass one of the names in GameModes.h; GameInit replaces any other
// with Classic at the next load.
void LocalData::SetGameMode(const std::string& mode) {
  curMode = mode;
  tw::PreferenceStore::SetString(kMode, curMode);
}

void LocalData::SetUserName(const std::string& name) {
  // Cut before storing, so the field and the store hold the same name.
  userName = ShownName(name);
  tw::PreferenceStore::SetString(kUserName, userName);
}

void LocalData::SetSkin(const std::string& skinName) {
  curWhirlpoolSkin = skinName;
  tw::PreferenceStore::SetString(kSkin, curWhirlpoolSkin);
}

void LocalData::SetArrowSkin(const std::string& skinName) {
  curArrowSkin = skinName;
  tw::PreferenceStore::SetString(kArrowSkin, curArrowSkin);
}

void LocalData::HandleGold(int32_t num) {
  // Gold only ever comes in as a reward (results, chests, adverts).
  if (num > 0) tw::Vibration::Play(tw::Buzz::Reward);
  // The sum is held to the 32-bit range, not to 0, so a caller passing a negative amount must
  // check the balance first.
  curGold = AddClamped(curGold, num, "gold");
  tw::PreferenceStore::SetInt(kGold, curGold);
}

void LocalData::HandleMapCount(int32_t num) {
  mapCount = AddClamped(mapCount, num, "shell count");
  tw::PreferenceStore::SetInt(kMapCount, mapCount);
}

void LocalData::UnlockMap(int32_t num) {
  // Sets the highest map outright and does not compare it with the current one, so a smaller
  // number would lock maps again.
  curMap = num;
  tw::PreferenceStore::SetInt(kMap, curMap);
}

void LocalData::HandleCurGrowUpLevel(int32_t target) {
  curGrowUpLevel = target;
  tw::PreferenceStore::SetInt(kCurGrowUpLevel, curGrowUpLevel);
}

// The three upgrade methods pass on levels 2, 3 and 1, which closes the circle. They don't look at
// curGrowUpLevel, so the caller has to pick the one that fits the current level.
void LocalData::HandleDefaultSize() {
  RaiseUpgrade(curDefaultSize, kDefaultSize, 2, "default size");
}

void LocalData::HandleGrowthRate() {
  RaiseUpgrade(curGrowthRate, kGrowthRate, 3, "growth rate");
}

void LocalData::HandleMoveSpeed() {
  RaiseUpgrade(curMoveSpeed, kMoveSpeed, 1, "move speed");
}

bool LocalData::UpgradeAtCeiling() {
  // The case numbers must agree with the next levels passed by the upgrade methods above, or the
  // wrong value is tested.
  switch (curGrowUpLevel) {
    case 1:
      return curDefaultSize >= kUpgradeMost;
    case 2:
      return curGrowthRate >= kUpgradeMost;
    case 3:
      return curMoveSpeed >= kUpgradeMost;
    default:
      return false;
  }
}

void LocalData::SetLanguageIsChinese(bool isTrue) {
  languageIsChinese = isTrue;
}

void LocalData::SaveSettings() {
  // Stores the whole settings record as one text, so a change to one switch rewrites them all.
  tw::PreferenceStore::SetString(kSettings, settingsData.ToJson());
  ApplySettings();
}

void LocalData::ApplySettings() {
  // Sets the scale outright and does not multiply the old one, so repeated calls give the same
  // size and switching off returns to 1.
  tw::Text::sizeScale = settingsData.largerText ? SettingsData::kLargerText : 1.f;
  tw::Vibration::SetEnabled(settingsData.vibration);
}

bool LocalData::StoreWritable() {
  return tw::PreferenceStore::IsWritable();
}

// Both loading and renaming go through here, so the limit is applied in the same way to each.
std::string LocalData::ShownName(const std::string& name) {
  return tw::TextLength::Cut(name, kUserNameLimit);
}

// Leaves the store untouched. A new field must be added here as well as at its definition, or its
// value carries over from one test to the next.
void LocalData::ResetToInitialValues() {
  curMode = Defaults::mode;
  userName = Defaults::userName;
  curWhirlpoolSkin = Defaults::whirlpoolSkin;
  curArrowSkin = Defaults::arrowSkin;
  curGold = Defaults::gold;
  mapCount = Defaults::mapCount;
  curMap = Defaults::map;
  curGrowUpLevel = Defaults::growUpLevel;
  curDefaultSize = Defaults::upgradeBeforeLoad;
  curGrowthRate = Defaults::upgradeBeforeLoad;
  curMoveSpeed = Defaults::upgradeBeforeLoad;
  languageIsChinese = false;
  canvasWidth = 0;
  settingsData = SettingsData();
  // The text scale and the vibration switch live outside this class, so they follow the reset
  // settings only through this call.
  ApplySettings();
  DailyTide::Reset();
}
