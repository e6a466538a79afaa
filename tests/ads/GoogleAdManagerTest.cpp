/*
 * Checks when the rewarded-advert adapter asks the network for an advert, and with which unit.
 * Answers are awaited in frames of no game time, while retry waits are measured by stepping game
 * time and watching the network's load count. A failure starts a wait that grows with the failure
 * count, a success clears that count, and a close leads straight to a new request. Tests also set
 * the adapter's fields by hand to reach states that would take long to arrive at.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/GoogleAdManager.h"
#include "platform/ads_sdk/MobileAds.h"
#include "platform/core/Time.h"

using namespace tw;

namespace {

// Also the tolerance for measured waits: the end of a wait is seen at the first frame after it, up
// to 0.1 s late.
constexpr float kFrame = 0.1f;

class GoogleAdManagerTest : public AdsFixture {
 protected:
  // Waits (without game time) for the answer to the request under way, then steps frames of game
  // time until the adapter asks again; returns the game time that passed in between.
  double WaitBeforeNextRequest() {
    EXPECT_TRUE(PumpUntil([&] { return adapter->Retrying(); }));
    // Counted only after the failure has arrived, so the next rise is the retry and not the
    // request that failed.
    const int requests = MobileAds::LoadCount();
    const double from = Time::GameTime();
    EXPECT_TRUE(PumpUntil([&] { return MobileAds::LoadCount() > requests; }, kFrame));
    return Time::GameTime() - from;
  }
};

TEST_F(GoogleAdManagerTest, FailedLoadsWaitFiveSecondsMorePerFailureAndASuccessStartsAgain) {
  Network("fail");
  ASSERT_NE(Start(), nullptr);
  for (int failure = 1; failure <= 3; ++failure) {
    SCOPED_TRACE(failure);
    // The waits are 5, 10 and 15 s for the first three failures.
    EXPECT_NEAR(WaitBeforeNextRequest(), 5.0 * failure, kFrame + 1e-3);
    EXPECT_EQ(adapter->checkNetworkCount, failure);
    EXPECT_FALSE(ads->rewardIsLoaded);
  }
  // Now the network fills (the request already under way may still fail and wait its turn); after
  // the success the next failure waits 5 s again.
  Network("fill");
  ASSERT_TRUE(PumpUntil([&] { return ads->rewardIsLoaded; }, kFrame));
  EXPECT_EQ(adapter->checkNetworkCount, 0);
  Network("fail");
  adapter->RequestAndLoadRewardedAd();
  EXPECT_NEAR(WaitBeforeNextRequest(), 5.0, kFrame + 1e-3);
}

TEST_F(GoogleAdManagerTest, AfterSixtyFailuresEveryWaitIsFiveMinutes) {
  Network("fail");
  ASSERT_NE(Start(), nullptr);
  // The first answer must be in before a request is made by hand, since none starts while a load
  // is under way.
  ASSERT_TRUE(PumpUntil([&] { return adapter->Retrying(); }));
  // From 59 the next failure makes 60, and 60 * 5 s = 300 s. From 60 the count stays at 60, so the
  // wait does not grow to 305 s.
  for (int before : {59, 60}) {
    SCOPED_TRACE(before);
    adapter->checkNetworkCount = before;
    adapter->RequestAndLoadRewardedAd();
    EXPECT_NEAR(WaitBeforeNextRequest(), 300.0, kFrame + 1e-3);
    EXPECT_EQ(adapter->checkNetworkCount, 60);
    EXPECT_FLOAT_EQ(adapter->RetryWait(), 300.f);
  }
}

TEST_F(GoogleAdManagerTest, RetryWaitStandsStillWhileTimeIsStoppedYetTakesAFrameEachStep) {
  Network("fail");
  ASSERT_NE(Start(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return adapter->Retrying(); }));
  const int requests = MobileAds::LoadCount();
  Time::SetTimeScale(0.f);
  const int stepsBefore = adapter->RetrySteps();
  StepFrames(600, 1.f);  // ten minutes of real frames
  EXPECT_EQ(MobileAds::LoadCount(), requests);
  EXPECT_TRUE(adapter->Retrying());
  EXPECT_EQ(adapter->RetrySteps() - stepsBefore, 600) << "one step per frame, never a spin within one";
  Time::SetTimeScale(1.f);
  // Slightly more than the 5 s of a first failure, but too short for the 10 s wait after a second
  // one, so exactly one request is added.
  StepSeconds(5.2f, kFrame);
  EXPECT_EQ(MobileAds::LoadCount(), requests + 1);
}

struct UnitCase {
  bool release;
  const char* unit;
};
class GoogleAdManagerUnitTest : public GoogleAdManagerTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(GoogleAdManagerUnitTest, EveryRequestUsesTheChosenUnit) {
  Network("release-unit=unit-live,test-unit=unit-test");
  AdsController::Ensure();
  ads = AdsController::Instance.Get();
  adapter = ads->adMob;
  // Start is not used here because it steps a frame at once; the flag has to be set before the
  // frame that sends the first request.
  ads->adIsRelease = GetParam().release;
  StepFrames(1, 0.f);
  EXPECT_EQ(MobileAds::LastUnitId(), GetParam().unit);
  ASSERT_TRUE(PumpUntil([&] { return ads->rewardIsLoaded; }));
  adapter->RequestAndLoadRewardedAd();
  EXPECT_EQ(MobileAds::LastUnitId(), GetParam().unit);
  EXPECT_EQ(adapter->rewardedAd->UnitId(), GetParam().unit);
}

INSTANTIATE_TEST_SUITE_P(Units, GoogleAdManagerUnitTest,
                         ::testing::Values(UnitCase{true, "unit-live"}, UnitCase{false, "unit-test"}));

TEST_F(GoogleAdManagerTest, EveryCloseAsksForANewAdvertEarnedOrNot) {
  for (const char* how : {"length=0.05", "early=1,length=0.1"}) {
    SCOPED_TRACE(how);
    Network(how);
    if (!ads) {
      ASSERT_NE(Start(), nullptr);
    }
    ASSERT_TRUE(PumpUntil([&] { return ads->rewardIsLoaded; }));
    const int requests = MobileAds::LoadCount();
    ads->ShowRewardedAd(ShowAdType::Coin);
    ASSERT_TRUE(PumpUntil([&] { return !ads->Busy(); }));
    EXPECT_EQ(MobileAds::LoadCount(), requests + 1);
    // With no latency the answer may already be in when this is read, so a load under way and a
    // loaded advert both count.
    EXPECT_TRUE(adapter->Loading() || ads->rewardIsLoaded);
  }
}

TEST_F(GoogleAdManagerTest, AShowThatFindsNoLoadedAdvertTakesTheFailedLoadPath) {
  Network("fill");
  ASSERT_NE(Start(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return ads->rewardIsLoaded; }));
  // The advert went stale behind the coordinator's back: the flag says ready, the network not.
  adapter->rewardedAd = std::make_shared<RewardedAd>("unit-stale");
  const int requests = MobileAds::LoadCount();
  ads->isNotAd = false;
  ads->ShowRewardedAd(ShowAdType::Coin);
  EXPECT_FALSE(ads->rewardIsLoaded);
  EXPECT_FALSE(ads->Busy()) << "nothing was shown";
  EXPECT_TRUE(adapter->Retrying()) << "a new request follows after the wait";
  StepSeconds(5.2f, kFrame);
  EXPECT_EQ(MobileAds::LoadCount(), requests + 1);
  ASSERT_TRUE(PumpUntil([&] { return ads->rewardIsLoaded; }));

  // While a load is under way no second one is started.
  Network("latency=30");
  adapter->RequestAndLoadRewardedAd();
  ads->rewardIsLoaded = true;
  adapter->rewardedAd = std::make_shared<RewardedAd>("unit-stale");
  // The result is 0 when nothing was shown. The request with 30 s of latency is still unanswered,
  // so no retry wait is started beside it.
  EXPECT_EQ(adapter->ShowRewardedAd(), 0u);
  EXPECT_FALSE(adapter->Retrying());
}

}  // namespace
