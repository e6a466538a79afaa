/*
 * Runs the polled video network's adapter against a real coordinator from which the
 * rewarded-advert adapter has been taken away. Readiness is found by checks in game time, so tests
 * step 0.25 s frames until the reward flag rises, then show a video and wait for its result in
 * frames of no game time. The coordinator turns a finished video into a payment, which a counting
 * handler records.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/AdsManager.h"
#include "platform/ads_sdk/VideoAdsNetwork.h"

using namespace tw;

namespace {

// The second network's adapter, on the coordinator's object, driving the coordinator by itself.
class AdsManagerTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // The network is reached through static calls, so its state is cleared on both sides of a
    // test.
    VideoAdsNetwork::Reset();
  }
  void TearDown() override {
    AdsFixture::TearDown();
    VideoAdsNetwork::Reset();
  }
  void StartVideo(const std::string& network) {
    Network(network);
    ASSERT_NE(Start(), nullptr);
    // Only this adapter reports to the coordinator: the rewarded-advert one goes.
    engine->Destroy(adapter);
    // Clearing the field keeps the coordinator from reaching the adapter just destroyed.
    ads->adMob = nullptr;
    StepFrames(1, 0.f);
    video = ads->gameObject->AddComponent<AdsManager>();
    video->Init();
  }
  AdsManager* video = nullptr;
};

TEST_F(AdsManagerTest, ReadinessIsPolledEverySecondOfGameTime) {
  int refreshes = 0;
  // Registered before the adapter starts, so that the check made during Init is counted too.
  const int id = AdsController::AddAdButtonHandler("AdsTest", [&] { ++refreshes; });
  StartVideo("fill");
  EXPECT_TRUE(VideoAdsNetwork::IsInitialized());
  EXPECT_GE(refreshes, 1) << "the first check is made at once";
  ASSERT_TRUE(PumpUntil([&] { return ads->rewardIsLoaded; }, 0.25f));
  const int before = refreshes;
  StepSeconds(3.f, 0.25f);
  // Twelve steps of 0.25 s make 3 s, and one check per second adds three refreshes.
  EXPECT_EQ(refreshes - before, 3);
  AdsController::RemoveHandler(id);
}

struct VideoCase {
  const char* network;
  int paid;
};
class AdsManagerShowTest : public AdsManagerTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(AdsManagerShowTest, OnlyAFinishedVideoPays) {
  int* paid = CountRewards(ShowAdType::Coin);
  StartVideo(GetParam().network);
  ASSERT_TRUE(PumpUntil([&] { return ads->rewardIsLoaded; }, 0.25f));
  ads->rewardAdType = ShowAdType::Coin;
  video->ShowRewardedAd();
  video->ShowRewardedAd();  // the placement is used up: the second does nothing
  ASSERT_TRUE(PumpUntil([&] { return video->Results() > 0; }));
  StepFrames(5, 0.f);
  EXPECT_EQ(video->Results(), 1);
  EXPECT_EQ(*paid, GetParam().paid);
  EXPECT_FALSE(ads->isFinish);
}

INSTANTIATE_TEST_SUITE_P(Results, AdsManagerShowTest,
                         ::testing::Values(VideoCase{"length=0.05", 1}, VideoCase{"early=1,length=0.05", 0}));

TEST_F(AdsManagerTest, WithoutAFillNothingIsReadyOrShown) {
  int* paid = CountRewards(ShowAdType::Coin);
  StartVideo("nofill");
  StepSeconds(3.f, 0.25f);
  EXPECT_FALSE(ads->rewardIsLoaded);
  EXPECT_FALSE(VideoAdsNetwork::IsReady(video->rewardedPlacementId));
  video->ShowRewardedAd();
  StepFrames(5, 0.f);
  EXPECT_EQ(*paid, 0);
}

}  // namespace
