// The daily tide's payout in a real match: the day's record, the extra chest of the first tide and
// the usual gold and shells reach the store together, whichever write the app dies at; a replay of
// the day pays as usual; an ordinary Classic match leaves the record alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <tuple>

#include "match/GameManager.h"
#include "platform/device/LocalDate.h"
#include "platform/storage/PreferenceStore.h"
#include "profile/DailyTide.h"
#include "profile/GameModes.h"
#include "profile/LocalData.h"
#include "support/KilledChild.h"
#include "support/MatchFixture.h"

using namespace tw;

namespace {

constexpr int32_t kAbsent = -1;

// What the payout writes: gold, shells and the daily record.
using Stored = std::tuple<int32_t, int32_t, std::string>;
Stored Read() {
  return {PreferenceStore::GetInt("Gold", kAbsent), PreferenceStore::GetInt("MapCount", kAbsent),
          PreferenceStore::GetString("DailyTide", "")};
}

class DailyTidePayoutTest : public MatchFixture {
 protected:
  void PlayTide(const char* day, bool daily) {
    int32_t d = 0;
    ASSERT_TRUE(LocalDate::Parse(day, d));
    if (daily) {
      DailyTide::StartMatch(d);
    } else {
      DailyTide::EndMatch();
    }
    StartMatch(modes::kClassic);
    SkipCountdown();
    StepSeconds(2.f);
  }
  void TearDown() override {
    DailyTide::Reset();
    MatchFixture::TearDown();
  }
};

TEST_F(DailyTidePayoutTest, RecordAndPayoutSurviveAKillAtAnyWriteTogether) {
  PlayTide("2027-05-01", true);
  ASSERT_NE(gm(), nullptr);
  const Stored before = Read();
  int writes = 0;
  PreferenceStore::SetWriteProbe([&writes](const std::string&) { ++writes; });
  engine->random.Seed(seed);
  gm()->GameOver();
  PreferenceStore::SetWriteProbe(nullptr);
  const Stored after = Read();
  ASSERT_NE(std::get<2>(after), std::get<2>(before)) << "the tide was recorded";
  ASSERT_GE(writes, 3);
  EXPECT_EQ(gm()->ui->CasesFound(), 1) << "the first tide of the day brings one chest";

  auto restore = [&before] {
    if (std::get<0>(before) == kAbsent) {
      PreferenceStore::DeleteKey("Gold");
    } else {
      PreferenceStore::SetInt("Gold", std::get<0>(before));
    }
    if (std::get<1>(before) == kAbsent) {
      PreferenceStore::DeleteKey("MapCount");
    } else {
      PreferenceStore::SetInt("MapCount", std::get<1>(before));
    }
    PreferenceStore::DeleteKey("DailyTide");
  };
  restore();
  int trials = 0, mixed = 0;
  for (int k = 1; k <= writes + 1; ++k) {
    PreferenceStore::Close();
    const bool killed = RunInKilledChild([&] {
      if (!PreferenceStore::Open(dataDir / "prefs.db")) _exit(2);
      // The store as it was before the payout, in memory too.
      LocalData::GameInit();
      int n = 0;
      PreferenceStore::SetWriteProbe([&n, k](const std::string&) {
        if (++n == k) raise(SIGKILL);
      });
      engine->random.Seed(seed);
      gm()->GameOver();
      raise(SIGKILL);
    });
    ASSERT_TRUE(PreferenceStore::Open(dataDir / "prefs.db"));
    if (!killed) continue;
    ++trials;
    const Stored found = Read();
    if (found != before && found != after) ++mixed;
    if (k == writes + 1) {
      EXPECT_EQ(found, after) << "a run killed after its last write kept the payout";
    } else {
      EXPECT_EQ(found, before) << "killed at write " << k;
    }
    restore();  // for the next trial
  }
  EXPECT_EQ(trials, writes + 1);
  EXPECT_EQ(mixed, 0);
  std::printf("[ kills    ] daily tide payout: %d writes, %d trials, %d mixed\n", writes, trials, mixed);
}

TEST_F(DailyTidePayoutTest, AReplayPaysAsUsualAndAnOrdinaryMatchLeavesTheRecord) {
  struct Case {
    const char* day;
    bool daily;
    int extraChest;  // chests the payout adds
    bool dayRecorded;
  };
  const Case cases[] = {
      {"2027-05-02", true, 1, true},    // the first tide of the day
      {"2027-05-02", true, 0, true},    // a replay
      {"2027-05-03", false, 0, false},  // an ordinary Classic match on another day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.day) + (c.daily ? " tide" : " ordinary"));
    PlayTide(c.day, c.daily);
    ASSERT_NE(gm(), nullptr);
    const int chests = gm()->ui->CasesFound();
    const int32_t gold = LocalData::curGold;
    gm()->GameOver();
    EXPECT_EQ(gm()->ui->CasesFound() - chests, c.extraChest);
    EXPECT_GE(LocalData::curGold - gold, 50) << "the usual gold";
    int32_t d = 0;
    ASSERT_TRUE(LocalDate::Parse(c.day, d));
    EXPECT_EQ(DailyTide::Best(DailyTide::Record(), d) != nullptr, c.dayRecorded);
  }
  EXPECT_EQ(DailyTide::Record().streak, 1);
}

}  // namespace
