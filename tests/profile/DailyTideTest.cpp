/*
 * Checks the daily game from the calendar up: which date texts are accepted, how a day gives its
 * seed, how results change the streak and the bests, and how the record is stored and read back.
 * The middle tests apply results straight to a local record, with no store involved. The last ones
 * go through the store in a temporary folder, where a match is started for a day and then
 * recorded, and a simulated restart proves that what is read came from the file. Store and profile
 * are process-wide, so that fixture resets them on both sides of each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/device/LocalDate.h"
#include "platform/device/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "profile/DailyTide.h"
#include "profile/LocalData.h"

namespace fs = std::filesystem;
using tw::LocalDate;
using tw::PreferenceStore;

namespace {

// A text that does not parse is reported together with the text, but the test carries on, since
// the check is not fatal.
int32_t Day(const char* text) {
  int32_t d = 0;
  EXPECT_TRUE(LocalDate::Parse(text, d)) << text;
  return d;
}

// Day numbers start at 0 for 1970-01-01, and earlier dates are refused. Century years are leap
// years only when 400 divides them, so 2000-02-29 is read while 1900-02-29 and 2100-02-29 are not.
// The form is strict too: a one-digit month, other separators or a trailing space fail.
TEST(LocalDateTest, ReadsOnlyRealCalendarDays) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"1970-01-01", true},  {"2027-01-02", true},  {"2028-02-29", true},   {"2000-02-29", true},
      {"9999-12-31", true},  {"2027-02-29", false}, {"1900-02-29", false},  {"2100-02-29", false},
      {"1969-12-31", false}, {"2027-13-01", false}, {"2027-00-10", false},  {"2027-04-31", false},
      {"2027-1-02", false},  {"2027/01/02", false}, {"2027-01-02 ", false}, {"", false},
      {"-027-01-02", false}, {"2027-01-0x", false}, {"20270-01-02", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t day = -7;
    EXPECT_EQ(LocalDate::Parse(c.text, day), c.ok);
    if (c.ok) {
      // Formatting the parsed day has to give back the same text, which catches a day number that
      // is off by one.
      EXPECT_EQ(LocalDate::Format(day), c.text);
    }
  }
  EXPECT_EQ(Day("1970-01-01"), 0);
  EXPECT_EQ(Day("2028-03-01") - Day("2028-02-28"), 2);  // over a leap day
  EXPECT_EQ(Day("2028-01-01") - Day("2027-12-31"), 1);
}

TEST(LocalDateTest, StandInWinsOverTheClockUntilCleared) {
  LocalDate::SetStandIn(Day("2031-05-06"));
  EXPECT_EQ(LocalDate::Format(LocalDate::Today()), "2031-05-06");
  // The set date is shared by the whole process, so it has to be cleared before other tests ask
  // for today.
  LocalDate::ClearStandIn();
  EXPECT_NE(LocalDate::Format(LocalDate::Today()), "2031-05-06");
}

TEST(DailyTideTest, SeedIsTheDatesOwnAndDiffersDayToDay) {
  const int32_t first = Day("2027-01-01");
  std::set<uint64_t> seeds;
  // The set drops duplicates, so a size of 1095 means that no two of these days share a seed.
  for (int32_t d = first; d < first + 3 * 365; ++d) seeds.insert(DailyTide::Seed(d));
  EXPECT_EQ(seeds.size(), 3u * 365u);
  EXPECT_EQ(DailyTide::Seed(first), DailyTide::Seed(Day("2027-01-01")));
}

// A week of tides on one record: each step plays (day, score, rank) and checks what the record
// says afterwards.
TEST(DailyTideTest, AWeekOfTidesKeepsStreakAndBests) {
  // The last two fields describe the step's own day after the step, which is not always the latest
  // day in the record.
  struct Step {
    const char* day;
    int score, rank;
    bool stored, first;
    int streak;
    const char* last;
    int bestScore, bestRank;  // of the step's day afterwards
  };
  const Step steps[] = {
      {"2027-03-01", 120, 4, true, true, 1, "2027-03-01", 120, 4},
      {"2027-03-01", 90, 2, true, false, 1, "2027-03-01", 120, 2},  // replay: both bests kept
      {"2027-03-02", 300, 1, true, true, 2, "2027-03-02", 300, 1},
      {"2027-03-03", 50, 7, true, true, 3, "2027-03-03", 50, 7},
      {"2027-03-05", 80, 5, true, true, 1, "2027-03-05", 80, 5},      // 03-04 skipped: a new streak
      {"2027-03-02", 999, 1, false, false, 1, "2027-03-05", 300, 1},  // clock set back: nothing moves
      {"2027-03-05", 400, 3, true, false, 1, "2027-03-05", 400, 3},
      {"2027-03-06", 10, 8, true, true, 2, "2027-03-06", 10, 8},
  };
  // All steps work on this one record, so each row depends on the rows above it and their order
  // matters.
  DailyRecord r;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.day);
    // The bests are kept separately, score by the larger value and rank by the smaller: 120 points
    // at rank 4 followed by 90 at rank 2 leave 120 and 2.
    const DailyTide::Outcome out = DailyTide::Apply(r, Day(s.day), s.score, s.rank);
    EXPECT_EQ(out.stored, s.stored);
    EXPECT_EQ(out.firstOfDay, s.first);
    EXPECT_EQ(r.streak, s.streak);
    EXPECT_EQ(LocalDate::Format(r.last), s.last);
    const DailyDay* best = DailyTide::Best(r, Day(s.day));
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->score, s.bestScore);
    EXPECT_EQ(best->rank, s.bestRank);
  }
  EXPECT_EQ(r.history.size(), 5u);  // 03-01, 02, 03, 05, 06
  // The last day played is 03-06. On 03-07 the streak of 2 can still be continued, so it counts;
  // by 03-08 a whole day has been missed and it reads as 0.
  EXPECT_EQ(DailyTide::LiveStreak(r, Day("2027-03-07")), 2);
  EXPECT_EQ(DailyTide::LiveStreak(r, Day("2027-03-08")), 0);
}

TEST(DailyTideTest, HistoryKeepsTheLastFourteenDays) {
  DailyRecord r;
  const int32_t first = Day("2027-06-01");
  // Twenty days in a row overflow the history, so the oldest drop off the front. If fourteen are
  // kept, the first one left is first + 6.
  for (int i = 0; i < 20; ++i) DailyTide::Apply(r, first + i, i, 1);
  ASSERT_EQ(r.history.size(), static_cast<size_t>(DailyTide::kHistoryDays));
  EXPECT_EQ(r.history.front().day, first + 20 - DailyTide::kHistoryDays);
  EXPECT_EQ(r.history.back().day, first + 19);
  // The streak is counted by itself and not taken from the history, so it goes past the number of
  // days kept.
  EXPECT_EQ(r.streak, 20);
  // A long gap empties the chart but the new day.
  DailyTide::Apply(r, first + 60, 5, 2);
  ASSERT_EQ(r.history.size(), 1u);
  EXPECT_EQ(r.streak, 1);
}

TEST(DailyTideTest, StoredFormReadsBackAndDamageIsDropped) {
  DailyRecord r;
  DailyTide::Apply(r, Day("2027-01-01"), 10, 3);
  DailyTide::Apply(r, Day("2027-01-02"), 20, 1);
  // The stored text is compared exactly: days run from oldest to newest, each as date, score and
  // rank. Changing this form would affect records already saved.
  EXPECT_EQ(r.ToJson(),
            R"({"last":"2027-01-02","streak":2,"days":[["2027-01-01",10,3],["2027-01-02",20,1]]})");
  bool ok = false;
  DailyRecord back = DailyRecord::FromJson(r.ToJson(), &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(back.last, r.last);
  EXPECT_EQ(back.streak, r.streak);
  EXPECT_EQ(back.history, r.history);

  struct Case {
    const char* text;
    size_t days;  // kept
  };
  // A bad last date, a streak below 1 or missing days empties the whole record. Otherwise single
  // entries are dropped: one later than the last day, one out of order, one with rank 0 or a
  // negative score, or one too old for the history, as 01-01 is when the last day is 01-30.
  const Case damaged[] = {
      {"", 0},
      {"not json", 0},
      {R"({"last":"2027-02-30","streak":1,"days":[]})", 0},
      {R"({"last":"2027-01-02","streak":0,"days":[]})", 0},
      {R"({"last":"2027-01-02","streak":2})", 0},
      {R"({"last":"2027-01-02","streak":2,"days":[["2027-01-03",5,1],["2027-01-02",5,1]]})", 1},
      {R"({"last":"2027-01-02","streak":2,"days":[["2027-01-02",5,0]]})", 0},
      {R"({"last":"2027-01-02","streak":2,"days":[["2027-01-02",5,1],["2027-01-01",5,1]]})", 1},
      {R"({"last":"2027-01-30","streak":2,"days":[["2027-01-01",5,1],["2027-01-30",-1,1]]})", 0},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.text);
    // Set to true before each case, so the false checked below must have come from the reader. It
    // reports damage even when some days were kept.
    ok = true;
    DailyRecord d = DailyRecord::FromJson(c.text, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(d.history.size(), c.days);
  }
}

class DailyTideStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tw::Log::SetQuiet(true);
    // mkdtemp writes the folder's final name over the X characters in this string, so each test
    // gets a folder of its own.
    std::string pattern = (fs::temp_directory_path() / "tw-daily-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    LocalData::ResetToInitialValues();
    ASSERT_TRUE(PreferenceStore::Open(dir_ / "prefs.db"));
  }
  void TearDown() override {
    // A probe can refer to a test's local variable, so it is dropped here as well, before the
    // store closes.
    PreferenceStore::SetWriteProbe(nullptr);
    PreferenceStore::Close();
    LocalData::ResetToInitialValues();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Clearing the values in memory between closing and opening means that anything seen afterwards
  // was read from the file.
  void Restart() {
    PreferenceStore::Close();
    LocalData::ResetToInitialValues();
    ASSERT_TRUE(PreferenceStore::Open(dir_ / "prefs.db"));
    LocalData::GameInit();
  }
  fs::path dir_;
};

TEST_F(DailyTideStoreTest, RecordSurvivesARestartAndASetBackClockWritesNothing) {
  LocalData::GameInit();
  // The day is given when the match starts; the later call passes only score and rank and is
  // credited to that day.
  DailyTide::StartMatch(Day("2027-04-10"));
  EXPECT_TRUE(DailyTide::RecordMatch(250, 2).firstOfDay);
  Restart();
  ASSERT_NE(DailyTide::Best(DailyTide::Record(), Day("2027-04-10")), nullptr);
  EXPECT_EQ(DailyTide::Best(DailyTide::Record(), Day("2027-04-10"))->score, 250);

  int writes = 0;
  PreferenceStore::SetWriteProbe([&writes](const std::string&) { ++writes; });
  // One day before the last one recorded, as after a clock set back. The result has to be refused
  // without a single write to the store.
  DailyTide::StartMatch(Day("2027-04-09"));
  EXPECT_FALSE(DailyTide::RecordMatch(900, 1).stored);
  EXPECT_EQ(writes, 0);
  PreferenceStore::SetWriteProbe(nullptr);
  Restart();
  EXPECT_EQ(LocalDate::Format(DailyTide::Record().last), "2027-04-10");
  EXPECT_EQ(DailyTide::Best(DailyTide::Record(), Day("2027-04-09")), nullptr);
}

// A damaged record: what can be read is kept, the text stays aside for good, and one line says so.
TEST_F(DailyTideStoreTest, ADamagedRecordIsKeptAsideAndReadAsFarAsItGoes) {
  const std::string damaged =
      R"({"last":"2027-04-10","streak":3,"days":[["2027-04-09",40,2],["2027-04-10",70,-5]]})";
  PreferenceStore::SetString("DailyTide", damaged);
  std::vector<std::string> lines;
  const int listener =
      tw::Log::AddListener([&lines](tw::LogLevel, const std::string& l) { lines.push_back(l); });
  // The damaged text is put in the store before the profile is loaded, so this restart is the
  // first time it is read. The listener is already in place to catch the line it logs.
  Restart();
  tw::Log::RemoveListener(listener);
  EXPECT_EQ(PreferenceStore::GetString("DailyTide.damaged", ""), damaged);
  // The entry with rank -5 is dropped and 04-09 stays. The streak of 3 is kept as stored although
  // only one day is left to show for it.
  ASSERT_EQ(DailyTide::Record().history.size(), 1u);
  EXPECT_EQ(DailyTide::Record().streak, 3);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("DailyTide"), std::string::npos);
}

}  // namespace
