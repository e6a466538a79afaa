// Phrase lookup in the game's languages (registered by the game as the program starts), tables whose
// columns come in any order, languages registered with their traits, fallbacks, and change
// notifications.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/device/Localization.h"
#include "platform/device/Log.h"
#include "platform/device/SystemLanguage.h"
#include "platform/render/text/FontLibrary.h"

using tw::FontLibrary;
using tw::LanguageTraits;
using tw::Localization;
using tw::SystemLanguage;

namespace {

// Exercises a process-wide registry of languages and phrases, whose current language, tables and
// listeners are shared by the tests. The fixture therefore goes back to English and adds its small
// table again before each test, and collects log lines from then on, so a test can check what was
// reported as well as which text came back. One parameterised test reads the fixture's own
// columns; the others add tables, listeners or languages on top and switch languages to watch
// lookup, fallback and notification respond.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::SetLanguage(Localization::kEnglish);
    // The second row holds both kinds of gap, an empty text and a null one, next to a real English
    // text.
    Localization::AddPhrases({.languages = {"English", "Chinese", "Arabic", "ChineseTw"},
                              .rows = {
                                  {"test.greet", {"Hello", "你好", "مرحبا", "您好"}},
                                  {"test.partial", {"Only English", "", nullptr, ""}},
                              }});
    tw::Log::SetQuiet(true);
    // Registered after the table is added, so the lines counted by a test exclude anything logged
    // by that step. The callback captures this and must not outlive the fixture.
    _log = tw::Log::AddListener([this](tw::LogLevel, const std::string& l) { lines.push_back(l); });
  }
  void TearDown() override {
    tw::Log::RemoveListener(_log);
    Localization::SetLanguage(Localization::kEnglish);
  }
  std::vector<std::string> lines;

 private:
  int _log = 0;
};

// One language with the results expected while it is current. The two flags are independent:
// Arabic sets only rtl, while Chinese and ChineseTw both set chinese.
struct LanguageRow {
  const char* language;
  const char* greet;
  bool rtl;
  bool chinese;
};

class LocalizationLanguageTest : public LocalizationTest,
                                 public ::testing::WithParamInterface<LanguageRow> {};

TEST_P(LocalizationLanguageTest, EachLanguageReadsItsOwnColumn) {
  const LanguageRow& row = GetParam();
  Localization::SetLanguage(row.language);
  EXPECT_EQ(Localization::Language(), row.language);
  EXPECT_EQ(Localization::Get("test.greet"), row.greet);
  EXPECT_EQ(Localization::RightToLeft(), row.rtl);
  EXPECT_EQ(Localization::Chinese(), row.chinese);
  // An empty or missing column falls back to English.
  EXPECT_EQ(Localization::Get("test.partial"), "Only English");
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalizationLanguageTest,
                         ::testing::Values(LanguageRow{"English", "Hello", false, false},
                                           LanguageRow{"Chinese", "你好", false, true},
                                           LanguageRow{"Arabic", "مرحبا", true, false},
                                           LanguageRow{"ChineseTw", "您好", false, true}));

TEST_F(LocalizationTest, AMissingKeyShowsTheKeyAndLogsOnce) {
  EXPECT_EQ(Localization::Get("test.nowhere"), "test.nowhere");
  // The second lookup must give the same text as the first without adding another line.
  EXPECT_EQ(Localization::Get("test.nowhere"), "test.nowhere");
  int n = 0;
  // The comparison adds 1 for a line naming the key and 0 for others, so unrelated lines would not
  // disturb the count.
  for (auto& l : lines) n += l.find("test.nowhere") != std::string::npos;
  EXPECT_EQ(n, 1);
}

TEST_F(LocalizationTest, AnUnknownLanguageChangesNothing) {
  // Starting from Arabic rather than the default shows that a refused name keeps the current
  // language instead of dropping back to English.
  Localization::SetLanguage("Arabic");
  Localization::SetLanguage("Klingon");
  EXPECT_EQ(Localization::Language(), "Arabic");
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(LocalizationTest, ListenersHearRealChangesAndMayRemoveThemselves) {
  int calls = 0, selfRemoving = 0;
  int id = Localization::AddListener([&] { ++calls; });
  // Declared before the callback, which holds it by reference: the id is known only once
  // AddListener returns, and a captured copy would still be 0.
  int self = 0;
  self = Localization::AddListener([&] {
    ++selfRemoving;
    // Removal happens while listeners are being notified, so the registry has to cope with its
    // list changing during the call.
    Localization::RemoveListener(self);
  });
  Localization::SetLanguage("Chinese");
  Localization::SetLanguage("Chinese");  // no change, no call
  Localization::SetLanguage("ChineseTw");
  // Removed before the return to English, so calls stays at 2, for Chinese and ChineseTw. The
  // callback also refers to locals that end with this test.
  Localization::RemoveListener(id);
  Localization::SetLanguage(Localization::kEnglish);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(selfRemoving, 1);
}

TEST_F(LocalizationTest, ALaterTableReplacesAKey) {
  Localization::AddPhrases({.languages = {"English", "Chinese", "Arabic", "ChineseTw"},
                            .rows = {{"test.greet", {"Hi", "嗨", "أهلا", "嗨"}}}});
  EXPECT_EQ(Localization::Get("test.greet"), "Hi");
  // Puts the fixture's texts back, because the replacement would otherwise stay in the shared
  // phrases after this test.
  Localization::AddPhrases({.languages = {"English", "Chinese", "Arabic", "ChineseTw"},
                            .rows = {{"test.greet", {"Hello", "你好", "مرحبا", "您好"}}}});
}

// A table names its own languages: in another order than the game registered them, fewer of them,
// or one nobody registered (logged once, its texts never shown).
TEST_F(LocalizationTest, ATableReadsByItsOwnColumnsInAnyOrder) {
  // The second row stops after three texts, which leaves the fourth column, Chinese, without one;
  // that language must read "Hello" from the English column.
  Localization::AddPhrases({.languages = {"ChineseTw", "Arabic", "English", "Chinese"},
                            .rows = {{"test.order", {"您好", "مرحبا", "Hello", "你好"}},
                                     {"test.short", {"您好", "مرحبا", "Hello"}}}});
  Localization::AddPhrases({.languages = {"Arabic", "Klingon", "English"},
                            .rows = {{"test.narrow", {"مرحبا", "nuqneH", "Hello"}}}});
  // Arabic is empty here and there is no English column, so neither the language's own text nor
  // the fallback exists and the key itself is shown, even in English.
  Localization::AddPhrases(
      {.languages = {"Arabic", "Klingon"}, .rows = {{"test.noEnglish", {"", "nuqneH"}}}});
  struct Case {
    const char* language;
    const char* order;
    const char* shortRow;  // a row with fewer texts than its table has languages
    const char* narrow;
    const char* noEnglish;
  };
  // Reading across the Chinese row: its own text from the last column, then English twice, since
  // one row is too short and the other table has no Chinese column, then the key.
  const Case cases[] = {
      {"English", "Hello", "Hello", "Hello", "test.noEnglish"},
      {"Chinese", "你好", "Hello", "Hello", "test.noEnglish"},
      {"Arabic", "مرحبا", "مرحبا", "مرحبا", "test.noEnglish"},
      {"ChineseTw", "您好", "您好", "Hello", "test.noEnglish"},
  };
  for (const Case& c : cases) {
    Localization::SetLanguage(c.language);
    EXPECT_EQ(Localization::Get("test.order"), c.order) << c.language;
    EXPECT_EQ(Localization::Get("test.short"), c.shortRow) << c.language << ": missing texts fall back";
    EXPECT_EQ(Localization::Get("test.narrow"), c.narrow) << c.language;
    EXPECT_EQ(Localization::Get("test.noEnglish"), c.noEnglish) << c.language << ": then the key";
  }
  int unregistered = 0;
  for (auto& l : lines) unregistered += l.find("Klingon") != std::string::npos;
  EXPECT_EQ(unregistered, 1) << "one line for the unknown column, however many tables use it";
  // The single line is the one about Klingon. The test.noEnglish key was looked up four times
  // without a line, since its row exists, unlike a key found in no table.
  EXPECT_EQ(lines.size(), 1u) << "a text falling back is not a missing phrase";
}

// The engine knows a language only by what the game registers: its direction, its Chinese flag, its
// device name and its shaping, whatever it is called.
TEST_F(LocalizationTest, ALanguageRegisteredByTheGameCarriesItsTraits) {
  struct Case {
    const char* name;
    bool rtl;
    bool chinese;
  };
  // Each flag is set alone and then neither is, so a mix-up between the two, or a value left from
  // the previous language, would fail.
  const Case cases[] = {
      {"TestRightToLeft", true, false}, {"TestChinese", false, true}, {"TestPlain", false, false}};
  for (const Case& c : cases) {
    LanguageTraits traits;
    traits.rightToLeft = c.rtl;
    traits.chinese = c.chinese;
    // Tag and device name are built from the name, for example "x-TestChinese" and
    // "TestChineseDevice", so a match can come only from the traits registered here.
    traits.shapingTag = std::string("x-") + c.name;
    traits.deviceNames = {std::string(c.name) + "Device"};
    Localization::RegisterLanguage(c.name, traits);
    EXPECT_TRUE(Localization::IsKnownLanguage(c.name));
    const std::vector<std::string> all = Localization::Languages();
    // Counting, rather than just finding, also catches a name listed twice.
    EXPECT_EQ(std::count(all.begin(), all.end(), c.name), 1) << c.name;

    Localization::SetLanguage(c.name);
    EXPECT_EQ(Localization::Language(), c.name);
    EXPECT_EQ(Localization::RightToLeft(), c.rtl) << c.name;
    EXPECT_EQ(Localization::Chinese(), c.chinese) << c.name;
    EXPECT_EQ(Localization::Get("test.greet"), "Hello") << c.name << ": no column of its own yet";
    EXPECT_EQ(FontLibrary::IsRtlLanguage(c.name), c.rtl) << c.name;
    EXPECT_EQ(FontLibrary::IsRtlLanguage(std::string(c.name) + "Device"), c.rtl)
        << "laid out under its device name";
    EXPECT_EQ(FontLibrary::LanguageTag(c.name), traits.shapingTag);
    // The override is given the game's name for the language, yet the name read back is the device
    // name from its traits.
    SystemLanguage::SetOverride(c.name);
    EXPECT_EQ(SystemLanguage::Name(), std::string(c.name) + "Device") << "the language stands for its device";
    SystemLanguage::SetOverride("");
  }
  Localization::SetLanguage(Localization::kEnglish);
  // Unregistered names still get an answer: left to right, with the "en" tag.
  EXPECT_FALSE(FontLibrary::IsRtlLanguage("TestUnregistered"));
  EXPECT_EQ(FontLibrary::LanguageTag("TestUnregistered"), "en");
  // Neither registering languages, nor falling back to English for a missing column, nor asking
  // about an unregistered name may log anything.
  EXPECT_TRUE(lines.empty());
}

}  // namespace
