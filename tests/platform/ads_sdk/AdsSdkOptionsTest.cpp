/*
 * Checks how an option text turns into ad SDK settings. A text is either one preset word or a
 * comma-separated list of key=value pairs, and Parse writes the outcome into an options object
 * that the caller has already filled. The tests cover accepted presets and lists, the defaults,
 * and refused texts, which must leave an error message and change nothing.
 */
#include <gtest/gtest.h>

#include "platform/ads_sdk/AdsSdkOptions.h"

using tw::AdsSdkOptions;

namespace {

// Expected values for one preset word. The members are filled by position in the instantiation
// below, so their order must match it.
struct Preset {
  const char* text;
  float latency, fill, fail;
  bool early;
};

class AdsPresetTest : public ::testing::TestWithParam<Preset> {};

TEST_P(AdsPresetTest, PresetSetsItsBehaviourOverTheDefaults) {
  const Preset p = GetParam();
  AdsSdkOptions o;
  std::string error;
  ASSERT_TRUE(AdsSdkOptions::Parse(p.text, o, error)) << error;
  EXPECT_FLOAT_EQ(o.loadLatency, p.latency);
  EXPECT_FLOAT_EQ(o.fillRate, p.fill);
  EXPECT_FLOAT_EQ(o.failureRate, p.fail);
  EXPECT_EQ(o.earlyClose, p.early);
}

INSTANTIATE_TEST_SUITE_P(Presets, AdsPresetTest,
                         ::testing::Values(Preset{"fill", 0.5f, 1.f, 0.f, false},
                                           Preset{"nofill", 0.5f, 0.f, 0.f, false},
                                           Preset{"fail", 0.5f, 1.f, 1.f, false},
                                           Preset{"slow", 8.f, 1.f, 0.f, false},
                                           Preset{"early-close", 0.5f, 1.f, 0.f, true}));

TEST(AdsSdkOptions, KeyValueListSetsEachKey) {
  AdsSdkOptions o;
  std::string error;
  // The literal is split after "release-", and the compiler joins the halves into
  // release-unit=r-1.
  ASSERT_TRUE(
      AdsSdkOptions::Parse("latency=2,fill=0.25,fail=0.1,early=1,length=4,viewer-closes=0,seed=9,release-"
                           "unit=r-1,test-unit=t_2,not-ad=0",
                           o, error))
      << error;
  EXPECT_FLOAT_EQ(o.loadLatency, 2.f);
  EXPECT_FLOAT_EQ(o.fillRate, 0.25f);
  EXPECT_FLOAT_EQ(o.failureRate, 0.1f);
  EXPECT_TRUE(o.earlyClose);
  EXPECT_FLOAT_EQ(o.advertLength, 4.f);
  EXPECT_FALSE(o.viewerCloses);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.releaseUnitId, "r-1");
  EXPECT_EQ(o.testUnitId, "t_2");
  // A key without a field of its own lands in the game map as unparsed text, hence "0" and not a
  // number or false.
  EXPECT_EQ(o.game.at("not-ad"), "0");
  EXPECT_EQ(o.game.count("release"), 0u);
}

TEST(AdsSdkOptions, DefaultsLoadSoonAndAlwaysFill) {
  AdsSdkOptions o;
  EXPECT_GT(o.loadLatency, 0.f);
  EXPECT_LE(o.loadLatency, 1.f);
  EXPECT_FLOAT_EQ(o.fillRate, 1.f);
  EXPECT_FLOAT_EQ(o.failureRate, 0.f);
  EXPECT_FALSE(o.earlyClose);
  EXPECT_NE(o.releaseUnitId, o.testUnitId);
}

class AdsBadOptionTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AdsBadOptionTest, IsRefusedAndLeavesTheOptionsAlone) {
  AdsSdkOptions o;
  // 1.5 lies outside the default range of 0 to 1 checked above, so a Parse that reset the options
  // before failing would be caught too.
  o.loadLatency = 1.5f;
  std::string error;
  EXPECT_FALSE(AdsSdkOptions::Parse(GetParam(), o, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FLOAT_EQ(o.loadLatency, 1.5f);
  EXPECT_FLOAT_EQ(o.fillRate, 1.f);
}

// The last text starts with a valid latency=0.5 and fails only at fill=1.5. The latency must still
// read 1.5 afterwards, so a list applies as a whole or not at all.
INSTANTIATE_TEST_SUITE_P(Texts, AdsBadOptionTest,
                         ::testing::Values("", "sometimes", "fill=2", "fail=-0.1", "latency=abc",
                                           "latency=nan", "latency=1e9", "early=maybe", "colour=red",
                                           "fill=0.5,latency", "release-unit=", "test-unit=a b", "seed=-1",
                                           "latency=0.5,fill=1.5"));

}  // namespace
