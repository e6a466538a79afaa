/*
 * Checks how the player's profile is loaded from the preference store, changed and saved. Each
 * test gets its own temporary folder and store file, starts from the initial values in memory, and
 * collects every log line so that warnings can be counted. Loading has to repair what it shows
 * without writing anything back, while each setter has to reach the disk at once. A restart closes
 * the store, resets the memory and loads again, which separates what was saved from what was only
 * in memory; where that is not enough, the work runs in a process that is killed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sstream>
#include <variant>
#include <vector>

#include "platform/device/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "profile/LocalData.h"
#include "profile/MapTable.h"
#include "support/KilledChild.h"
#include "support/Unprivileged.h"

namespace fs = std::filesystem;
using tw::PreferenceStore;

namespace {

// The keys that a first load must leave absent from the store, so that a default is not mistaken
// for a choice of the player.
const char* const kProfileKeys[] = {"Gold",           "Mode",    "UserName",    "Skin",       "ArrowSkin",
                                    "MapCount",       "Map",     "DefaultSize", "GrowthRate", "MoveSpeed",
                                    "CurGrowUpLevel", "Settings"};

class LocalDataTest : public ::testing::Test {
 protected:
  // The listener is added before the store opens, so lines logged while opening are counted too.
  // The initial values are restored first because the profile is static and may still hold what an
  // earlier test left.
  void SetUp() override {
    tw::Log::SetQuiet(true);
    std::string pattern = (fs::temp_directory_path() / "tw-profile-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "prefs.db";
    listener_ =
        tw::Log::AddListener([this](tw::LogLevel, const std::string& line) { lines_.push_back(line); });
    LocalData::ResetToInitialValues();
    ASSERT_TRUE(PreferenceStore::Open(file_));
  }
  void TearDown() override {
    PreferenceStore::Close();
    LocalData::ResetToInitialValues();
    // The listener writes into this fixture, so it has to be gone before the fixture is destroyed.
    tw::Log::RemoveListener(listener_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A new run of the app: the profile starts from its initial values and loads again.
  void Restart() {
    PreferenceStore::Close();
    LocalData::ResetToInitialValues();
    ASSERT_TRUE(PreferenceStore::Open(file_));
    LocalData::GameInit();
  }
  // Counts lines, not occurrences: a line that holds the text twice still adds one.
  int LinesWith(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines_) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  fs::path dir_;
  fs::path file_;
  std::vector<std::string> lines_;
  int listener_ = 0;
};

// What a player without any stored data sees after loading; it also describes the state after a
// store file that could not be read.
void ExpectFreshProfile() {
  EXPECT_EQ(LocalData::curGold, 0);
  EXPECT_EQ(LocalData::curMode, "Classic");
  EXPECT_EQ(LocalData::userName, "RizedAdaverovo");
  EXPECT_EQ(LocalData::curWhirlpoolSkin, "skin_blue");
  EXPECT_EQ(LocalData::curArrowSkin, "arrow_0");
  EXPECT_EQ(LocalData::mapCount, 0);
  EXPECT_EQ(LocalData::curMap, 1);
  EXPECT_EQ(LocalData::curGrowUpLevel, 1);
  EXPECT_EQ(LocalData::curDefaultSize, 1);
  EXPECT_EQ(LocalData::curGrowthRate, 1);
  EXPECT_EQ(LocalData::curMoveSpeed, 1);
  EXPECT_EQ(LocalData::settingsData.ToJson(), R"({"music":true,"sound":true})");
}

TEST_F(LocalDataTest, FreshInstallLoadsTheDefaultsAndWritesNothing) {
  // Before loading, the three upgrade values are 0; a fresh profile loads them as 1.
  EXPECT_EQ(LocalData::curDefaultSize, 0);
  EXPECT_EQ(LocalData::curGrowthRate, 0);
  EXPECT_EQ(LocalData::curMoveSpeed, 0);
  LocalData::GameInit();
  ExpectFreshProfile();
  // A missing key is normal, so loading neither creates it nor logs a line about it.
  for (const char* key : kProfileKeys) EXPECT_FALSE(PreferenceStore::HasKey(key)) << key;
  EXPECT_TRUE(lines_.empty());
}

// Every stored value differs from its default, and the numbers differ from each other, so a field
// that was skipped or read from another field's key shows up.
TEST_F(LocalDataTest, LoadsEveryStoredField) {
  PreferenceStore::SetInt("Gold", 1234);
  PreferenceStore::SetString("Mode", "Single");
  PreferenceStore::SetString("UserName", "Wave");
  PreferenceStore::SetString("Skin", "skin_red");
  PreferenceStore::SetString("ArrowSkin", "arrow_3");
  PreferenceStore::SetInt("MapCount", 42);
  PreferenceStore::SetInt("Map", 4);
  PreferenceStore::SetInt("DefaultSize", 6);
  PreferenceStore::SetInt("GrowthRate", 7);
  PreferenceStore::SetInt("MoveSpeed", 8);
  PreferenceStore::SetInt("CurGrowUpLevel", 3);
  PreferenceStore::SetString("Settings", R"({"music":false,"sound":false})");
  LocalData::GameInit();
  EXPECT_EQ(LocalData::curGold, 1234);
  EXPECT_EQ(LocalData::curMode, "Single");
  EXPECT_EQ(LocalData::userName, "Wave");
  EXPECT_EQ(LocalData::curWhirlpoolSkin, "skin_red");
  EXPECT_EQ(LocalData::curArrowSkin, "arrow_3");
  EXPECT_EQ(LocalData::mapCount, 42);
  EXPECT_EQ(LocalData::curMap, 4);
  EXPECT_EQ(LocalData::curDefaultSize, 6);
  EXPECT_EQ(LocalData::curGrowthRate, 7);
  EXPECT_EQ(LocalData::curMoveSpeed, 8);
  EXPECT_EQ(LocalData::curGrowUpLevel, 3);
  EXPECT_FALSE(LocalData::settingsData.music);
  EXPECT_FALSE(LocalData::settingsData.sound);
}

TEST_F(LocalDataTest, EverySetterIsOnDiskBeforeTheAppCanDie) {
  using Stored = std::variant<int32_t, std::string>;
  // One action, the key it should have written and the value expected there. The variant picks
  // whether the key is read back as a number or as text.
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* key;
    Stored stored;
  };
  // Actions start from a fresh profile, in which gold is 0 and the upgrade values are 1, so one
  // size upgrade stores 2. An upgrade writes two keys, its own value and the level, and size has a
  // row for each.
  const Case cases[] = {
      {"mode", [] { LocalData::SetGameMode("Single"); }, "Mode", std::string("Single")},
      {"name", [] { LocalData::SetUserName("Tide"); }, "UserName", std::string("Tide")},
      {"empty name", [] { LocalData::SetUserName(""); }, "UserName", std::string()},
      {"skin", [] { LocalData::SetSkin("skin_gold"); }, "Skin", std::string("skin_gold")},
      {"arrow", [] { LocalData::SetArrowSkin("arrow_2"); }, "ArrowSkin", std::string("arrow_2")},
      {"gold", [] { LocalData::HandleGold(1000); }, "Gold", 1000},
      {"spend all",
       [] {
         LocalData::HandleGold(1000);
         LocalData::HandleGold(-1000);
       },
       "Gold", 0},
      {"shells",
       [] {
         LocalData::HandleMapCount(3);
         LocalData::HandleMapCount(4);
       },
       "MapCount", 7},
      {"map", [] { LocalData::UnlockMap(3); }, "Map", 3},
      {"level", [] { LocalData::HandleCurGrowUpLevel(3); }, "CurGrowUpLevel", 3},
      {"size", [] { LocalData::HandleDefaultSize(); }, "DefaultSize", 2},
      {"size level", [] { LocalData::HandleDefaultSize(); }, "CurGrowUpLevel", 2},
      {"rate", [] { LocalData::HandleGrowthRate(); }, "GrowthRate", 2},
      {"speed", [] { LocalData::HandleMoveSpeed(); }, "MoveSpeed", 2},
      {"settings",
       [] {
         LocalData::settingsData.sound = false;
         LocalData::SaveSettings();
       },
       "Settings", std::string(R"({"music":true,"sound":false})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PreferenceStore::Close();  // the child opens its own connection, as a fresh app run would
    // An emptied folder gives each case a fresh store, so a value left by the row before cannot
    // pass for this one's.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    // The action is the last thing the child does. With no close and no normal exit, only a write
    // made inside the setter itself can be found afterwards.
    ASSERT_TRUE(RunInKilledChild([&] {
      // _exit ends the child without running the parent's exit handlers or destructors, which it
      // inherited as copies.
      if (!PreferenceStore::Open(file_)) _exit(2);
      LocalData::ResetToInitialValues();
      LocalData::GameInit();
      c.act();
    }));
    Restart();
    if (std::holds_alternative<int32_t>(c.stored)) {
      // The fallback is a value that no row expects. Without that, a missing key could pass as the
      // stored 0 of "spend all".
      EXPECT_EQ(PreferenceStore::GetInt(c.key, -99), std::get<int32_t>(c.stored));
    } else {
      EXPECT_EQ(PreferenceStore::GetString(c.key, "absent"), std::get<std::string>(c.stored));
    }
  }
}

// An upgrade adds one, except that 0 jumps to 5 and the largest integer stays where it is. The
// level afterwards depends on which upgrade ran: size leads to 2, growth rate to 3 and speed back
// to 1.
TEST_F(LocalDataTest, UpgradeStepsAndTheLevelCycle) {
  struct Case {
    const char* name;
    int32_t* field;
    void (*upgrade)();
    int32_t before, after, level;
    const char* key;
  };
  const Case cases[] = {
      {"size from 0", &LocalData::curDefaultSize, LocalData::HandleDefaultSize, 0, 5, 2, "DefaultSize"},
      {"size from 1", &LocalData::curDefaultSize, LocalData::HandleDefaultSize, 1, 2, 2, "DefaultSize"},
      {"size from 7", &LocalData::curDefaultSize, LocalData::HandleDefaultSize, 7, 8, 2, "DefaultSize"},
      {"rate from 0", &LocalData::curGrowthRate, LocalData::HandleGrowthRate, 0, 5, 3, "GrowthRate"},
      {"rate from 4", &LocalData::curGrowthRate, LocalData::HandleGrowthRate, 4, 5, 3, "GrowthRate"},
      {"speed from 0", &LocalData::curMoveSpeed, LocalData::HandleMoveSpeed, 0, 5, 1, "MoveSpeed"},
      {"speed from 9", &LocalData::curMoveSpeed, LocalData::HandleMoveSpeed, 9, 10, 1, "MoveSpeed"},
      {"no wrap at the top", &LocalData::curDefaultSize, LocalData::HandleDefaultSize, INT32_MAX, INT32_MAX,
       2, "DefaultSize"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A level outside the cycle shows that each upgrade sets the level outright instead of
    // counting up from the old one.
    LocalData::curGrowUpLevel = 99;
    *c.field = c.before;
    c.upgrade();
    EXPECT_EQ(*c.field, c.after);
    EXPECT_EQ(LocalData::curGrowUpLevel, c.level);
    // Both the value and the level are looked up in the store, since an upgrade saved without its
    // level would offer the wrong step after a restart.
    EXPECT_EQ(PreferenceStore::GetInt(c.key, -1), c.after);
    EXPECT_EQ(PreferenceStore::GetInt("CurGrowUpLevel", -1), c.level);
  }

  // Called by level, as the upgrade panel does: size, rate, speed, and round again.
  PreferenceStore::DeleteAll();
  // The table above left its last level in memory; loading from the emptied store brings it back
  // to 1, where the cycle starts.
  LocalData::GameInit();
  // Levels count from 1, so slot 0 is only a filler and must not be called.
  void (*byLevel[])() = {nullptr, LocalData::HandleDefaultSize, LocalData::HandleGrowthRate,
                         LocalData::HandleMoveSpeed};
  std::vector<int32_t> levels;
  for (int i = 0; i < 4; ++i) {
    // Starting at level 1, the calls are size, rate, speed and size again, which leaves levels 2,
    // 3, 1 and 2.
    byLevel[LocalData::curGrowUpLevel]();
    levels.push_back(LocalData::curGrowUpLevel);
  }
  EXPECT_EQ(levels, (std::vector<int32_t>{2, 3, 1, 2}));
}

TEST_F(LocalDataTest, SumsStopAtTheEdgeOfTheRange) {
  LocalData::HandleGold(INT32_MAX);
  LocalData::HandleGold(1);
  EXPECT_EQ(LocalData::curGold, INT32_MAX);
  // The largest and the smallest integer add up to -1, which fits and logs nothing. The next call
  // would go below the range, so it stops at the smallest.
  LocalData::HandleGold(INT32_MIN);
  LocalData::HandleGold(INT32_MIN);
  EXPECT_EQ(LocalData::curGold, INT32_MIN);
  LocalData::HandleMapCount(INT32_MAX);
  LocalData::HandleMapCount(INT32_MAX);
  EXPECT_EQ(LocalData::mapCount, INT32_MAX);
  EXPECT_EQ(PreferenceStore::GetInt("MapCount", 0), INT32_MAX);
  // One line each for the gold held at the top, the gold held at the bottom and the shell count
  // held at the top.
  EXPECT_EQ(LinesWith("out of range"), 3);
}

TEST_F(LocalDataTest, StoredValueOfTheWrongKindReadsAsTheDefault) {
  // The text "500" is not converted to a number. A key holding the wrong kind counts as
  // unreadable, and the default is used.
  PreferenceStore::SetString("Gold", "500");
  PreferenceStore::SetInt("UserName", 7);
  PreferenceStore::SetInt("Settings", 1);
  LocalData::GameInit();
  EXPECT_EQ(LocalData::curGold, 0);
  EXPECT_EQ(LocalData::userName, "RizedAdaverovo");
  EXPECT_TRUE(LocalData::settingsData.music && LocalData::settingsData.sound);
  EXPECT_EQ(LinesWith("\"Gold\""), 1);
  EXPECT_EQ(LinesWith("\"UserName\""), 1);
  EXPECT_EQ(LinesWith("\"Settings\""), 1);
  // Exactly one line per bad key and none besides, so the keys that are simply absent stay silent.
  EXPECT_EQ(lines_.size(), 3u);
}

TEST_F(LocalDataTest, StoredSettingsText) {
  struct Case {
    const char* stored;  // nullptr: key absent
    bool musicBefore;    // the record in memory before loading
    bool music, sound;
    int logLines;
  };
  // A field missing from valid text takes its default, as sound does in the first row. Text that
  // cannot be read as an object gives both defaults, whatever was in memory. A field of the wrong
  // type falls back alone: "off" reads as true while sound is still taken as false.
  const Case cases[] = {
      {R"({"music":false})", true, false, true, 0},
      {nullptr, false, false, true, 0},  // absent: the record in memory stands
      {"{music:false}", false, true, true, 1},
      {R"(["music",false])", true, true, true, 1},
      {R"({"music":"off","sound":false})", true, true, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored != nullptr ? c.stored : "absent");
    lines_.clear();
    PreferenceStore::DeleteAll();
    if (c.stored != nullptr) PreferenceStore::SetString("Settings", c.stored);
    // Both flags are put in a known state before loading, because an absent key leaves the record
    // in memory as it is, and the previous row would otherwise leak into this one.
    LocalData::settingsData = SettingsData();
    LocalData::settingsData.music = c.musicBefore;
    LocalData::GameInit();
    EXPECT_EQ(LocalData::settingsData.music, c.music);
    EXPECT_EQ(LocalData::settingsData.sound, c.sound);
    EXPECT_EQ(LinesWith("Settings"), c.logLines);
    // The total is checked as well as the lines that name the settings, so a warning about some
    // other key fails the row.
    EXPECT_EQ(static_cast<int>(lines_.size()), c.logLines);
    // Loading never rewrites what is stored.
    EXPECT_EQ(PreferenceStore::GetString("Settings", "absent"), c.stored != nullptr ? c.stored : "absent");
  }
}

TEST_F(LocalDataTest, GarbageStoreFileIsKeptAndThePlayerStartsAfresh) {
  // The store has to let go of the file before the test overwrites it.
  PreferenceStore::Close();
  const std::string garbage(3000, '\x13');
  {
    // The inner scope closes the stream, which flushes the garbage to disk before the store opens
    // the file.
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << garbage;
  }
  // Opening still succeeds: the unreadable file is moved aside under another name and an empty
  // store takes its place.
  ASSERT_TRUE(PreferenceStore::Open(file_));
  LocalData::GameInit();
  ExpectFreshProfile();
  EXPECT_GE(LinesWith("damaged"), 1);

  int kept = 0;
  for (const auto& e : fs::directory_iterator(dir_)) {
    // rfind with position 0 matches only at the start of the name, so the new store file itself is
    // passed over.
    if (e.path().filename().string().rfind("prefs.db.damaged-", 0) != 0) continue;
    std::ifstream in(e.path(), std::ios::binary);
    // The file set aside has to match byte for byte, so nothing the player had is lost.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    ++kept;
  }
  EXPECT_EQ(kept, 1);

  // The replacement store has to be a working one: these two writes must survive a restart.
  LocalData::HandleGold(120);
  LocalData::SetUserName("Again");
  Restart();
  EXPECT_EQ(LocalData::curGold, 120);
  EXPECT_EQ(LocalData::userName, "Again");
}

TEST_F(LocalDataTest, LanguageFlagIsNotStored) {
  LocalData::GameInit();
  LocalData::SetLanguageIsChinese(true);
  EXPECT_TRUE(LocalData::languageIsChinese);
  // A restart resets the flag and loading does not bring it back, so it lasts for one run only.
  Restart();
  EXPECT_FALSE(LocalData::languageIsChinese);
}

// Values the game can never have written read as the nearest sound one, each with one log line, and
// stay in the store until the game writes that key again.
TEST_F(LocalDataTest, ImpossibleStoredValuesReadAsTheNearestSoundOne) {
  struct Case {
    const char* key;
    int32_t stored;
    int32_t* field;
    int32_t loaded;
  };
  // Below its range a value reads as the lowest allowed, above it as the highest: map 0 becomes 1
  // and map 999 the last map, while level 4 becomes 3. Upgrade values may be 0 but not negative,
  // and negative gold or shells read as 0.
  const Case cases[] = {
      {"Map", 999, &LocalData::curMap, map_table::kCount},
      {"Map", 0, &LocalData::curMap, 1},
      {"Map", INT32_MIN, &LocalData::curMap, 1},
      {"CurGrowUpLevel", 4, &LocalData::curGrowUpLevel, 3},
      {"CurGrowUpLevel", 0, &LocalData::curGrowUpLevel, 1},
      {"DefaultSize", INT32_MIN, &LocalData::curDefaultSize, 0},
      {"GrowthRate", -1, &LocalData::curGrowthRate, 0},
      {"MoveSpeed", -7, &LocalData::curMoveSpeed, 0},
      {"MapCount", -3, &LocalData::mapCount, 0},
      {"Gold", INT32_MIN, &LocalData::curGold, 0},
      {"Gold", -1, &LocalData::curGold, 0},
      {"DefaultSize", INT32_MAX, &LocalData::curDefaultSize, LocalData::kUpgradeMost},
      {"GrowthRate", LocalData::kUpgradeMost + 1, &LocalData::curGrowthRate, LocalData::kUpgradeMost},
      {"MoveSpeed", INT32_MAX - 99, &LocalData::curMoveSpeed, LocalData::kUpgradeMost},
      // Sound values stand as they are.
      {"Gold", INT32_MAX, &LocalData::curGold, INT32_MAX},
      {"DefaultSize", LocalData::kUpgradeMost, &LocalData::curDefaultSize, LocalData::kUpgradeMost},
      {"Map", map_table::kCount, &LocalData::curMap, map_table::kCount},
      {"CurGrowUpLevel", 3, &LocalData::curGrowUpLevel, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    // Only the key under test is present during the load, so any line logged belongs to it.
    PreferenceStore::DeleteAll();
    lines_.clear();
    PreferenceStore::SetInt(c.key, c.stored);
    LocalData::GameInit();
    EXPECT_EQ(*c.field, c.loaded);
    // The quotes are part of the search, so a line about "MapCount" does not count as one about
    // "Map". A value that was already in range must log nothing.
    EXPECT_EQ(LinesWith(std::string("\"") + c.key + "\""), c.loaded == c.stored ? 0 : 1);
    EXPECT_EQ(static_cast<int32_t>(lines_.size()), c.loaded == c.stored ? 0 : 1);
    EXPECT_EQ(PreferenceStore::GetInt(c.key, 12345), c.stored) << "loading never rewrites";
  }

  // Modes are matched exactly, including case: "classic" is as unknown as "Arcade", and both read
  // as the default without the stored text being changed.
  for (const char* mode : {"Arcade", "", "classic"}) {
    SCOPED_TRACE(mode);
    PreferenceStore::DeleteAll();
    lines_.clear();
    PreferenceStore::SetString("Mode", mode);
    LocalData::GameInit();
    EXPECT_EQ(LocalData::curMode, "Classic");
    EXPECT_EQ(LinesWith("\"Mode\""), 1);
    EXPECT_EQ(PreferenceStore::GetString("Mode", "absent"), mode);
  }

  // The next write of the key replaces what was stored.
  PreferenceStore::SetInt("Map", 999);
  LocalData::GameInit();
  // The load left the last map in memory, yet this call stores 2: the given number replaces the
  // old one even when it is lower.
  LocalData::UnlockMap(2);
  Restart();
  EXPECT_EQ(LocalData::curMap, 2);
}

// The string constructor can repeat only a single char, while the parts here take several bytes
// each.
std::string Repeat(const std::string& part, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += part;
  return s;
}

TEST_F(LocalDataTest, NamesKeepTwentyFourCharactersAReaderSees) {
  const std::string ideograph = "\xe6\xbc\xa9";  // three bytes
  const std::string accented = "e\xcc\x81";      // e and a combining acute: one character, three bytes
  struct Case {
    const char* name;
    std::string typed;
    std::string kept;
  };
  // The limit of 24 counts characters as a reader sees them, so the two multi-byte rows each keep
  // 72 bytes. Cutting by bytes would keep only eight of those characters.
  const Case cases[] = {
      {"short", "Tide", "Tide"},
      {"exactly the limit", Repeat("a", 24), Repeat("a", 24)},
      {"one too many", Repeat("a", 25), Repeat("a", 24)},
      {"wide characters count once", Repeat(ideograph, 30), Repeat(ideograph, 24)},
      {"marks stay with their letter", Repeat(accented, 30), Repeat(accented, 24)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalData::SetUserName(c.typed);
    EXPECT_EQ(LocalData::userName, c.kept);
    // The setter stores the cut name, not the typed one, so memory and store agree.
    EXPECT_EQ(PreferenceStore::GetString("UserName", ""), c.kept);
  }

  // A longer name already stored is shown cut but stays stored as it was until the player names again.
  const std::string huge(100000, 'w');
  // Written past the setter, which would have cut it. Loading shortens only the copy in memory.
  PreferenceStore::SetString("UserName", huge);
  LocalData::GameInit();
  EXPECT_EQ(LocalData::userName, std::string(24, 'w'));
  EXPECT_EQ(PreferenceStore::GetString("UserName", ""), huge);
  // Loading and the display helper have to cut at the same place, or the same name would look
  // different from screen to screen.
  EXPECT_EQ(LocalData::ShownName(huge), LocalData::userName);
}

// A folder that takes no writes: the saved profile shows, the run's gold is kept and reaches the
// file with the first write after the folder mends; meanwhile screens can tell the player.
TEST_F(LocalDataTest, AProfileThatCannotBeSavedShowsAndIsSavedLater) {
  LocalData::HandleGold(500);
  LocalData::SetUserName("Saved");
  // Closed here so that the code below opens a connection of its own once the folder has been made
  // read-only.
  PreferenceStore::Close();
  // Permission bits do not stop the superuser from writing, so the steps run without privileges.
  // What they saw comes back as one text, compared in a single check.
  std::string seen = RunUnprivileged(dir_, [&] {
    std::ostringstream o;
    // The folder can still be read and entered but takes no new files, so the saved profile loads
    // while writes fail.
    chmod(dir_.c_str(), 0555);
    PreferenceStore::Open(file_);
    LocalData::ResetToInitialValues();
    LocalData::GameInit();
    o << LocalData::userName << " " << LocalData::curGold << " writable=" << LocalData::StoreWritable();
    // This write fails, but the sum stays in memory: 500 and 120 show as 620 although the file
    // still says 500.
    LocalData::HandleGold(120);
    o << " | " << LocalData::curGold << " writable=" << LocalData::StoreWritable();
    chmod(dir_.c_str(), 0755);
    // Only the shell count changes here, yet this first write that succeeds also has to carry the
    // gold held back earlier, and it turns the store writable again.
    LocalData::HandleMapCount(2);
    o << " | writable=" << LocalData::StoreWritable();
    PreferenceStore::Close();
    return o.str();
  });
  EXPECT_EQ(seen, "Saved 500 writable=0 | 620 writable=0 | writable=1");
  // Read again from the file: the gold of 620 was saved although no gold call followed the change
  // of permissions.
  Restart();
  EXPECT_EQ(LocalData::curGold, 620);
  EXPECT_EQ(LocalData::mapCount, 2);
}

}  // namespace
