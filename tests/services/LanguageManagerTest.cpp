// The language in force: the device language until the player picks one, the stored pick after
// that (also across restarts), a damaged record read as none, and one manager per run.
#include <cstdlib>
#include <optional>

#include "platform/device/Localization.h"
#include "platform/device/SystemLanguage.h"
#include "platform/storage/PreferenceStore.h"
#include "profile/LocalData.h"
#include "services/Config.h"
#include "services/LanguageManager.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

// Gives each test initial local data and an open store in the fixture's data directory. Tests set
// the device language, and any stored record, before calling Ensure(), because the manager settles
// the language as it comes up.
class LanguageManagerTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    LocalData::ResetToInitialValues();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // closed store.
    ASSERT_TRUE(PreferenceStore::Open(dataDir / "prefs.db"));
  }
  void TearDown() override {
    // The override and the language are set through static calls and would otherwise carry over
    // into the next test.
    SystemLanguage::SetOverride("");
    Localization::SetLanguage(Localization::kEnglish);
    // The engine goes first, taking its managers with it while the store is still open.
    engine.reset();
    PreferenceStore::Close();
    SceneFixture::TearDown();
  }
  // A fresh start of the app: the old manager goes with its engine, the store is read anew.
  LanguageManager* Restart() {
    // The new engine is built before the assignment destroys the old one. Closing the store comes
    // after that, so what the old manager saved has to come back from the file.
    engine = std::make_unique<Engine>();
    PreferenceStore::Close();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a pointer.
    EXPECT_TRUE(PreferenceStore::Open(dataDir / "prefs.db"));
    return LanguageManager::Ensure();
  }
};

struct DeviceCase {
  const char* device;
  Language expected;
  const char* logged;  // the diagnostic line, or empty
};

class DeviceLanguageTest : public LanguageManagerTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceLanguageTest, AFirstStartFollowsTheDeviceAndStoresNothing) {
  const DeviceCase& c = GetParam();
  SystemLanguage::SetOverride(c.device);
  LanguageManager* m = LanguageManager::Ensure();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Config::language, c.expected);
  EXPECT_EQ(m->languageInfo.language, c.expected);
  EXPECT_FALSE(m->languageInfo.isSetLanguage);
  EXPECT_EQ(Localization::Language(), LanguageName(c.expected));
  EXPECT_EQ(LocalData::languageIsChinese,
            c.expected == Language::Chinese || c.expected == Language::ChineseTw);
  // Following the device is not a pick, so no record may appear; a stored one would pin the
  // language and stop later starts from following the device.
  EXPECT_FALSE(PreferenceStore::HasKey("LanguageData"));
  if (*c.logged) {
    EXPECT_EQ(LogCount(c.logged), 1);
  }
  // Adding both counts also catches the line of the other Chinese variant, and a line logged for a
  // device that should have none.
  EXPECT_EQ(LogCount("简体中文") + LogCount("繁体中文"), *c.logged ? 1 : 0);
}

// Names without a language of their own here, such as French and ChineseMandarin, end in English.
// The override also takes locale forms: zh_TW.UTF-8 leads to ChineseTw just as ChineseTraditional
// does.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceLanguageTest,
                         ::testing::Values(DeviceCase{"ChineseSimplified", Language::Chinese, "简体中文"},
                                           DeviceCase{"Chinese", Language::Chinese, "简体中文"},
                                           DeviceCase{"ChineseTraditional", Language::ChineseTw, "繁体中文"},
                                           DeviceCase{"Arabic", Language::Arabic, ""},
                                           DeviceCase{"French", Language::English, ""},
                                           DeviceCase{"ChineseMandarin", Language::English, ""},
                                           DeviceCase{"zh_TW.UTF-8", Language::ChineseTw, "繁体中文"},
                                           DeviceCase{"ar_EG", Language::Arabic, ""}));

TEST_F(LanguageManagerTest, APickWinsOverTheDeviceFromThenOnAlsoAfterARestart) {
  SystemLanguage::SetOverride("Arabic");
  LanguageManager* m = LanguageManager::Ensure();
  EXPECT_EQ(Config::language, Language::Arabic);
  m->SetLanguage(Language::ChineseTw);
  // The language is stored as its number, 3 for ChineseTw, so renumbering the enum would change
  // the meaning of records already saved.
  EXPECT_EQ(PreferenceStore::GetString("LanguageData", ""), R"({"language":3,"isSetLanguage":true})");
  EXPECT_EQ(Localization::Language(), "ChineseTw");
  EXPECT_TRUE(LocalData::languageIsChinese);
  m->SetLanguage(Language::English);
  EXPECT_FALSE(LocalData::languageIsChinese) << "the flag follows every change";

  // The device now differs both from the pick and from its own earlier value, so English after the
  // restart can only come from the record.
  SystemLanguage::SetOverride("ChineseSimplified");
  m = Restart();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Config::language, Language::English);
  EXPECT_TRUE(m->languageInfo.isSetLanguage);
  EXPECT_EQ(LogCount("简体中文"), 0) << "the device is not even asked";
}

class DamagedRecordTest : public LanguageManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedRecordTest, ReadsAsTheInitialRecordWithOneLine) {
  PreferenceStore::SetString("LanguageData", GetParam());
  SystemLanguage::SetOverride("ChineseTraditional");
  LanguageManager* m = LanguageManager::Ensure();
  EXPECT_FALSE(m->languageInfo.isSetLanguage);
  EXPECT_EQ(Config::language, Language::ChineseTw) << "the device language applies";
  EXPECT_EQ(LogCount("LanguageData"), 1);
  // Falling back to the device must not overwrite the damaged text.
  EXPECT_EQ(PreferenceStore::GetString("LanguageData", ""), GetParam()) << "left as it is until a pick";
}

// The rows cover text that is not JSON, numbers outside the range (4 and -1), members of the wrong
// type, an array in place of an object, and an empty text. One bad member spoils the whole record:
// the row with language 1 and a flag of "yes" still follows the device.
INSTANTIATE_TEST_SUITE_P(Records, DamagedRecordTest,
                         ::testing::Values("not json", R"({"language":4,"isSetLanguage":true})",
                                           R"({"language":-1,"isSetLanguage":true})",
                                           R"({"language":"2","isSetLanguage":true})",
                                           R"({"language":1,"isSetLanguage":"yes"})", "[1,true]", ""));

TEST_F(LanguageManagerTest, MissingMembersKeepTheInitialValues) {
  // The flag is absent and stays false, so the stored 2 has no effect; French then leads to
  // English. An incomplete record is not a damaged one, hence no log line.
  PreferenceStore::SetString("LanguageData", R"({"language":2})");
  SystemLanguage::SetOverride("French");
  LanguageManager* m = LanguageManager::Ensure();
  EXPECT_FALSE(m->languageInfo.isSetLanguage);
  EXPECT_EQ(Config::language, Language::English) << "no pick made, so the device decides";
  EXPECT_EQ(LogCount("LanguageData"), 0);
}

TEST_F(LanguageManagerTest, ALaterCopyStandsDownAndTheFirstSurvivesASceneLoad) {
  LanguageManager* first = LanguageManager::Ensure();
  GameObject* second = GameObject::Create("LanguageManager");
  // Added by hand because Ensure() would return the first manager instead of making another.
  second->AddComponent<LanguageManager>();
  Engine::RegisterScene("LanguageTestScene", [] {});
  engine->LoadScene("LanguageTestScene");
  // Frames are stepped so that the checks look at the state after the scene change, not in the
  // middle of it.
  StepFrames(2);
  EXPECT_EQ(LanguageManager::Instance.Get(), first);
  EXPECT_EQ(LanguageManager::Ensure(), first);
}

struct LocaleCase {
  const char* locale;
  const char* name;
};
// Needs no scene or store, since FromLocale works on the text it is given.
class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, ALocaleNamesItsLanguage) {
  EXPECT_EQ(SystemLanguage::FromLocale(GetParam().locale), GetParam().name);
}

// For Chinese the region or script decides: CN, SG and Hans are simplified, TW, HK and Hant
// traditional, and a bare zh stays plain Chinese. Encoding and modifier suffixes such as .UTF-8
// and @euro do not matter. An unknown code gives "Unknown", while C and an empty locale count as
// English.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleTest,
                         ::testing::Values(LocaleCase{"zh_CN.UTF-8", "ChineseSimplified"},
                                           LocaleCase{"zh_SG", "ChineseSimplified"},
                                           LocaleCase{"zh-Hans", "ChineseSimplified"},
                                           LocaleCase{"zh_TW.UTF-8", "ChineseTraditional"},
                                           LocaleCase{"zh_HK", "ChineseTraditional"},
                                           LocaleCase{"zh-Hant-TW", "ChineseTraditional"},
                                           LocaleCase{"zh", "Chinese"}, LocaleCase{"ar_SA.UTF-8", "Arabic"},
                                           LocaleCase{"en_US", "English"}, LocaleCase{"fr_FR@euro", "French"},
                                           LocaleCase{"C", "English"}, LocaleCase{"", "English"},
                                           LocaleCase{"xx_YY", "Unknown"}));

}  // namespace

namespace {

// The locale variables in the order the C library reads them; an override stands above them all.
TEST(SystemLanguageTest, TheLocaleVariablesAreReadInOrderAndTheOverrideWins) {
  const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  // The optional keeps an unset variable apart from one set to an empty text, so each can be put
  // back as it was. Values are copied because a later setenv or unsetenv may invalidate the
  // pointer from getenv.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const char* v : vars) {
    const char* value = std::getenv(v);
    saved.emplace_back(v, value ? std::optional<std::string>(value) : std::nullopt);
    unsetenv(v);
  }
  // Variables are added from the weakest to the strongest and the earlier ones stay set, so each
  // new answer shows one overruling another: French from LANG, Arabic from LC_ALL, then Chinese
  // from LANGUAGE.
  setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(SystemLanguage::Name(), "French");
  setenv("LC_ALL", "ar_EG.UTF-8", 1);
  EXPECT_EQ(SystemLanguage::Name(), "Arabic");
  setenv("LANGUAGE", "zh_TW:en", 1);
  EXPECT_EQ(SystemLanguage::Name(), "ChineseTraditional") << "the first of the preferences";
  setenv("LANGUAGE", "", 1);
  EXPECT_EQ(SystemLanguage::Name(), "Arabic") << "an empty entry is skipped";
  SystemLanguage::SetOverride("ChineseTw");
  // The override is normalised too: ChineseTw comes back under the device name ChineseTraditional,
  // and it beats the Arabic still set in LC_ALL.
  EXPECT_EQ(SystemLanguage::Name(), "ChineseTraditional");
  SystemLanguage::SetOverride("");
  // The checks above are EXPECTs, which do not leave the function, so a failed one still reaches
  // this restore and later tests see the original environment.
  for (auto& [name, value] : saved) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

}  // namespace
