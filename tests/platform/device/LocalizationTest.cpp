// Phrase lookup in the four languages, fallbacks, and change notifications.
#include <gtest/gtest.h>

#include "platform/device/Localization.h"
#include "platform/device/Log.h"

using tw::Localization;

namespace {

class LocalizationTest : public ::testing::Test {
 protected:
  // Runs before each test, so every test starts in English with the same two rows. A row is the
  // key followed by the English, Chinese, Arabic and ChineseTw texts.
  void SetUp() override {
    Localization::SetLanguage(Localization::kEnglish);
    Localization::AddPhrases({
        {"test.greet", "Hello", "你好", "مرحبا", "您好"},
        {"test.partial", "Only English", "", nullptr, ""},
    });
    tw::Log::SetQuiet(true);
    // The callback captures this and writes to a member, so it must be removed before the fixture
    // dies; TearDown does that with the id kept here.
    _log = tw::Log::AddListener([this](tw::LogLevel, const std::string& l) { lines.push_back(l); });
  }
  void TearDown() override {
    tw::Log::RemoveListener(_log);
    // The language is static state and would otherwise carry over into whichever test runs next.
    Localization::SetLanguage(Localization::kEnglish);
  }
  std::vector<std::string> lines;

 private:
  int _log = 0;
};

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
  EXPECT_EQ(Localization::Get("test.nowhere"), "test.nowhere");
  int n = 0;
  // Counts the log lines that name the key, so unrelated messages do not matter. Two lookups must
  // leave one line.
  for (auto& l : lines) n += l.find("test.nowhere") != std::string::npos;
  EXPECT_EQ(n, 1);
}

TEST_F(LocalizationTest, AnUnknownLanguageChangesNothing) {
  Localization::SetLanguage(Localization::kArabic);
  Localization::SetLanguage("Klingon");
  EXPECT_EQ(Localization::Language(), "Arabic");
  // The refused language accounts for the one line; switching to Arabic logs nothing.
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(LocalizationTest, ListenersHearRealChangesAndMayRemoveThemselves) {
  int calls = 0, selfRemoving = 0;
  int id = Localization::AddListener([&] { ++calls; });
  int self = 0;
  // The id is known only once AddListener has returned, so self is captured by reference and read
  // when the callback fires, not when it is made.
  self = Localization::AddListener([&] {
    ++selfRemoving;
    Localization::RemoveListener(self);
  });
  Localization::SetLanguage(Localization::kChinese);
  Localization::SetLanguage(Localization::kChinese);  // no change, no call
  Localization::SetLanguage(Localization::kChineseTw);
  Localization::RemoveListener(id);
  Localization::SetLanguage(Localization::kEnglish);
  // The two calls are English to Chinese and Chinese to ChineseTw. The listener is removed before
  // the switch back to English, so that one is not counted.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(selfRemoving, 1);
}

TEST_F(LocalizationTest, ALaterTableReplacesAKey) {
  Localization::AddPhrases({{"test.greet", "Hi", "嗨", "أهلا", "嗨"}});
  EXPECT_EQ(Localization::Get("test.greet"), "Hi");
  // Puts the SetUp texts back, since the phrase table is shared and keeps the row added last.
  Localization::AddPhrases({{"test.greet", "Hello", "你好", "مرحبا", "您好"}});
}

}  // namespace
