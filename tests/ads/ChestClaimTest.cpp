// The results screen's chest claim through the advert coordinator, in a real match scene.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/AdsController.h"
#include "ads/GoogleAdManager.h"
#include "match/GameManager.h"
#include "match_ui/MenuManager.h"
#include "platform/ads_sdk/AdsSdkOptions.h"
#include "platform/ads_sdk/MobileAds.h"
#include "platform/ads_sdk/TestAdvertOverlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"
#include "support/MatchFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

constexpr const char* kClaim = "Canvas/CasePage/HandleBtn/ClaimButton";
constexpr const char* kNoAdvert = "Canvas/CasePage/HandleBtn/NoAdButton";

// Takes a match to the opened chest page with the network in a known state. Network has to come
// before EndOnTheChestPage, because the match scene brings the coordinator that sends the first
// request.
class ChestClaimTest : public MatchFixture {
 protected:
  void TearDown() override {
    MatchFixture::TearDown();
    // The network's configuration is static, so the defaults are put back for whichever test runs
    // next.
    MobileAds::Configure(AdsSdkOptions{});
  }
  void Network(const std::string& text) {
    // Quick defaults come first and the text overrides them: "length=30" replaces the 0.1 second
    // length but keeps the instant answer and the viewer who does not close.
    AdsSdkOptions o;
    o.loadLatency = 0.f;
    o.advertLength = 0.1f;
    o.viewerCloses = false;  // the test taps the close button, as a person would
    std::string error;
    // A text that does not parse leaves the function here, before the configuration is applied.
    ASSERT_TRUE(AdsSdkOptions::Parse(text, o, error)) << error;
    MobileAds::Configure(o);
  }
  // Steps frames (of no game time by default) until `done`; false after a long while.
  bool PumpUntil(const std::function<bool()>& done, float dt = 0.f) {
    // The limit is ten seconds of real time, since game time may be standing still. The condition
    // is tested after each step, so at least one frame always runs, and the short sleep gives the
    // network's threads a chance to deliver.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      engine->Step(dt);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }
  // A Classic match that ends with one chest swallowed, on the opened chest.
  void EndOnTheChestPage(bool waitForAdvert) {
    StartMatch("Classic");
    ASSERT_NE(AdsController::Instance.Get(), nullptr) << "the match scene brings a coordinator";
    if (waitForAdvert) {
      ASSERT_TRUE(PumpUntil([] { return AdsController::RewardLoaded(); }));
    } else {
      // With no advert to wait for, a retry under way is the sign that the first request has been
      // answered.
      ASSERT_TRUE(PumpUntil([] { return AdsController::Instance->adMob->Retrying(); }));
    }
    SkipCountdown();
    menu()->GetCase();
    gm()->GameOver();
    StepFrames(2);
    ASSERT_TRUE(TapPath(*engine, "Canvas/ClassicMode/GameOver/TimeOut/CoutinueButton"));
    StepFrames(1);
    ASSERT_TRUE(TapPath(*engine, "Canvas/CasePage/Closed/CaseBox"));
    // Gives the opened chest a second of game time before its amount is read.
    StepSeconds(1.f);
    chest = menu()->CaseGoldRandom;
    // The default of -1 keeps a missing entry apart from a stored zero.
    storedBefore = PreferenceStore::GetInt("Gold", -1);
  }
  bool MusicPlaying() const {
    AudioManager* am = AudioManager::instance.Get();
    return am && am->background && am->background->IsPlaying();
  }
  bool NoAdMarkShown() const { return menu()->ClaimButton()->gameObject->Find("NoAd")->ActiveSelf(); }
  // Both are filled in by EndOnTheChestPage and mean nothing before it has run.
  int chest = 0;
  int storedBefore = 0;
};

TEST_F(ChestClaimTest, AWatchedAdvertPaysFiveTimesTheChestIntoTheStoreAtOnce) {
  Network("fill");
  EndOnTheChestPage(true);
  EXPECT_TRUE(menu()->ClaimButton()->interactable);
  EXPECT_FALSE(NoAdMarkShown());

  ASSERT_TRUE(TapPath(*engine, kClaim));
  ASSERT_TRUE(PumpUntil([] { return AdsController::Instance->AdvertOnScreen(); }));
  ASSERT_NE(TestAdvertOverlay::Current(), nullptr);
  EXPECT_EQ(Time::TimeScale(), 0.f);
  const double stopped = Time::GameTime();
  // Taps on the game below go to the advert's backdrop, and a repeated claim is ignored.
  TapPath(*engine, kNoAdvert);
  // Pressed directly, because a tap would be caught by the advert's backdrop and never reach the
  // button.
  menu()->ClaimButton()->Press();
  StepFrames(20);
  EXPECT_EQ(Time::GameTime(), stopped);
  EXPECT_EQ(PreferenceStore::GetInt("Gold", -1), storedBefore);

  // Waits for the reward to be earned; closing sooner would be an early close, which pays nothing.
  ASSERT_TRUE(PumpUntil([] { return TestAdvertOverlay::Current() && AdsController::Instance->isFinish; }));
  ASSERT_TRUE(TapPath(*engine, "TestAdvert/Card/CloseButton"));
  ASSERT_TRUE(PumpUntil([] { return !AdsController::Instance->Busy(); }));
  // With 100 stored and a chest of 20, the store must now hold 200.
  EXPECT_EQ(PreferenceStore::GetInt("Gold", -1), storedBefore + 5 * chest) << "stored the moment it is paid";
  EXPECT_EQ(LocalData::curGold, storedBefore + 5 * chest);
  EXPECT_EQ(Time::TimeScale(), 1.f);
  EXPECT_TRUE(MusicPlaying());
  StepSeconds(1.f);
  // The other way to collect the same chest, called directly; paying here too would bring the
  // total to six times the chest.
  menu()->NoAdGold();
  EXPECT_EQ(PreferenceStore::GetInt("Gold", -1), storedBefore + 5 * chest) << "one payment per chest";
  EXPECT_EQ(AdsController::Instance->RewardsPaid(), 1);
}

TEST_F(ChestClaimTest, ClosingTheAdvertEarlyPaysNothingAndRestartsTimeAndMusic) {
  // At thirty seconds the tap on the close button is sure to come before the countdown ends.
  Network("length=30");
  EndOnTheChestPage(true);
  // The requests after this advert find none, so the claim has no next advert to wait for.
  Network("length=30,fill=0");
  ASSERT_TRUE(TapPath(*engine, kClaim));
  ASSERT_TRUE(PumpUntil([] { return AdsController::Instance->AdvertOnScreen(); }));
  EXPECT_FALSE(MusicPlaying());
  ASSERT_TRUE(TapPath(*engine, "TestAdvert/Card/CloseButton"));
  ASSERT_TRUE(PumpUntil([] { return !AdsController::Instance->Busy(); }));
  StepFrames(2);
  EXPECT_EQ(PreferenceStore::GetInt("Gold", -1), storedBefore);
  EXPECT_EQ(Time::TimeScale(), 1.f);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(TestAdvertOverlay::Current(), nullptr);
  // The used advert leaves the claim waiting for the next one; a tap now pays nothing for free.
  EXPECT_FALSE(menu()->ClaimButton()->interactable);
  // The tap is expected to land although the button is off; the unchanged gold shows that it
  // claimed nothing.
  ASSERT_TRUE(TapPath(*engine, kClaim));
  EXPECT_EQ(PreferenceStore::GetInt("Gold", -1), storedBefore);
  // An early close does not use up the chest: its plain amount can still be collected.
  ASSERT_TRUE(TapPath(*engine, kNoAdvert));
  EXPECT_EQ(PreferenceStore::GetInt("Gold", -1), storedBefore + chest);
}

TEST_F(ChestClaimTest, AnAdvertReadyAgainAfterAnEarlyCloseTurnsTheClaimBackOn) {
  Network("length=30");
  EndOnTheChestPage(true);
  ASSERT_TRUE(TapPath(*engine, kClaim));
  ASSERT_TRUE(PumpUntil([] { return AdsController::Instance->AdvertOnScreen(); }));
  ASSERT_TRUE(TapPath(*engine, "TestAdvert/Card/CloseButton"));
  ASSERT_TRUE(PumpUntil([] { return !AdsController::Instance->Busy(); }));
  // The next advert loads while the chest page stays up; the claim follows without reopening it.
  ASSERT_TRUE(PumpUntil([] { return AdsController::RewardLoaded(); }));
  // Lets the page take in the loaded advert before the button is examined.
  StepFrames(2);
  EXPECT_TRUE(menu()->ClaimButton()->interactable);
  EXPECT_FALSE(NoAdMarkShown());
  ASSERT_TRUE(TapPath(*engine, kClaim));
  ASSERT_TRUE(PumpUntil([] { return AdsController::Instance->AdvertOnScreen(); }));
  // The second claim opened an advert of its own instead of being taken for a repeat of the first.
  EXPECT_EQ(AdsController::Instance->Showings(), 2);
}

TEST_F(ChestClaimTest, WithoutAdvertsTheClaimShowsNoAdAndTheNoAdvertButtonPaysOnce) {
  Network("nofill");
  EndOnTheChestPage(false);
  EXPECT_FALSE(menu()->ClaimButton()->interactable);
  EXPECT_TRUE(NoAdMarkShown());
  ASSERT_TRUE(TapPath(*engine, kClaim));
  StepFrames(2);
  EXPECT_EQ(PreferenceStore::GetInt("Gold", -1), storedBefore);
  // The coordinator was never asked: the tap stopped at the disabled button, so no reward was
  // granted for want of an advert.
  EXPECT_EQ(AdsController::Instance->Showings(), 0);
  ASSERT_TRUE(TapPath(*engine, kNoAdvert));
  // A second tap and then a direct call try to collect again; the store must show the chest added
  // once.
  ASSERT_TRUE(TapPath(*engine, kNoAdvert));
  menu()->NoAdGold();
  EXPECT_EQ(PreferenceStore::GetInt("Gold", -1), storedBefore + chest);
}

}  // namespace
