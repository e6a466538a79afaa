// What the growth upgrades do to the player's whirlpool: a few per cent a step, capped.
#include <gtest/gtest.h>

#include "match/PlayerController.h"
#include "profile/GrowthBonus.h"
#include "profile/LocalData.h"
#include "support/MatchFixture.h"

namespace {

// Steps are the value less one, held between 0 and 2: a value of 2 gives one step, while 3 and 500
// both give two.
TEST(GrowthBonusTest, StepsCountFromOneAndStopAtTheCap) {
  struct Case {
    int value, steps;
  };
  for (Case c :
       {Case{-4, 0}, Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 2}, Case{6, 2}, Case{500, 2}})
    EXPECT_EQ(GrowthBonus::Steps(c.value), c.steps) << c.value;
  LocalData::curDefaultSize = 6;
  LocalData::curGrowthRate = 3;
  LocalData::curMoveSpeed = 999;
  // All three values are past the cap, so two steps apply: 1% each for size and speed, 2% each for
  // growth.
  EXPECT_FLOAT_EQ(GrowthBonus::SizeFactor(), 1.02f);
  EXPECT_FLOAT_EQ(GrowthBonus::GrowthFactor(), 1.04f);
  EXPECT_FLOAT_EQ(GrowthBonus::SpeedFactor(), 1.02f);
  LocalData::ResetToInitialValues();
}

TEST(GrowthBonusTest, SmallGainsAddUpTheirFractions) {
  LocalData::curGrowthRate = 11;  // capped at +4%
  float carry = 0.f;
  int total = 0;
  // The fraction left by each gain waits in carry. A hundred gains of 1.04 give 104, where cutting
  // each one off would give 100.
  for (int i = 0; i < 100; ++i) total += GrowthBonus::Gain(1, carry);
  EXPECT_EQ(total, 104);
  EXPECT_EQ(GrowthBonus::Gain(0, carry), 0);
  LocalData::curGrowthRate = 1;
  carry = 0.f;
  EXPECT_EQ(GrowthBonus::Gain(15, carry), 15) << "no upgrade, no change";
  LocalData::ResetToInitialValues();
}

class GrowthInMatchTest : public MatchFixture {};

TEST_F(GrowthInMatchTest, UpgradesWidenThePlayersReachAndAddToItsGains) {
  LocalData::curDefaultSize = 11;
  LocalData::curGrowthRate = 11;
  StartMatch("Single");
  SkipCountdown();
  PlayerController* pc = player();
  ASSERT_NE(pc, nullptr);
  EXPECT_FLOAT_EQ(pc->radius, pc->scale * 1.02f);
  const int before = pc->score;
  // The match has to carry fractions between calls as well: 25 single points at 1.04 make 26.
  for (int i = 0; i < 25; ++i) pc->AddScore(1);
  EXPECT_EQ(pc->score - before, 26);
}

}  // namespace
