/*
 * Exercises the advert coordinator against the simulated network. A typical test configures the
 * network, starts the coordinator, asks for an advert, and pumps frames until an event from the
 * network's threads has arrived. It then checks the number of rewards paid, the time scale and the
 * music. PumpUntil steps frames of zero length unless told otherwise, so waiting does not itself
 * move game time.
 */
#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "ads/AdsFixture.h"
#include "art/ArtLibrary.h"
#include "platform/ads_sdk/MobileAds.h"
#include "platform/ads_sdk/TestAdvertOverlay.h"
#include "platform/app/ScriptValues.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/device/Input.h"
#include "platform/storage/PreferenceStore.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"

using namespace tw;

namespace {

// Adds a preference store, a profile and the audio manager to the advert fixture, since the tests
// watch gold and background music as well as adverts.
class AdsControllerTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    AudioBackend::SetCurrent(nullptr);
    PreferenceStore::Open(dataDir / "prefs.db");
    // Profile values such as curGold are static and outlive a test, so they are put back before
    // GameInit.
    LocalData::ResetToInitialValues();
    LocalData::GameInit();
    art::RegisterSounds();
    AudioManager::Create();
  }
  void TearDown() override {
    AdsFixture::TearDown();
    // Closed last, so whatever is torn down before it still finds the store open.
    PreferenceStore::Close();
  }
  bool MusicPlaying() const {
    AudioManager* am = AudioManager::instance.Get();
    // False also when there is no manager or no background source, so an EXPECT_FALSE on it does
    // not prove that a source exists.
    return am && am->background && am->background->IsPlaying();
  }
  // Starts with a loaded advert.
  void StartLoaded() {
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but carries
    // on.
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return ads->rewardIsLoaded; }));
  }
};

TEST_F(AdsControllerTest, OneCoordinatorSurvivesLoadsAndLaterCopiesStandDown) {
  AdsController::Ensure();
  AdsController* first = AdsController::Instance.Get();
  ASSERT_NE(first, nullptr);
  AdsController::Ensure();
  EXPECT_EQ(AdsController::Instance.Get(), first);
  EXPECT_EQ(first->gameObject->SceneId(), Engine::kPersistentScene);
  EXPECT_TRUE(first->isNotAd);
  EXPECT_TRUE(first->adIsRelease);

  GameObject* copy = GameObject::Create("Copy");
  // Added by hand, bypassing Ensure's own check, so the component itself has to notice the earlier
  // instance and stand down.
  copy->AddComponent<AdsController>();
  StepFrames(1, 0.f);
  EXPECT_EQ(AdsController::Instance.Get(), first);
  EXPECT_EQ(engine->FindObject("Copy"), nullptr) << "the copy is destroyed whole";

  engine->LoadSceneNow("AdsTest");
  StepFrames(1, 0.f);
  EXPECT_EQ(AdsController::Instance.Get(), first);
}

// The advert covers the screen like a real one: the back key (and typed text) reach neither the
// screen below nor the back button's quit while it shows, and do again once it has closed.
TEST_F(AdsControllerTest, TheBackKeyReachesNothingBelowAShowingAdvert) {
  // With viewer-closes=0 the advert stays up after its countdown until the test taps the close
  // button.
  Network("length=0.5,viewer-closes=0");
  StartLoaded();
  Input::SetBackButtonQuits(true);
  int escapesSeen = 0;
  // Sampled at the end of each frame, so a press is counted once for every frame in which the game
  // could have seen it.
  engine->onFrameEnd = [&] { escapesSeen += Input::GetKeyDown(Key::Escape) ? 1 : 0; };
  ads->ShowRewardedAd(ShowAdType::Coin);
  ASSERT_TRUE(PumpUntil([&] { return ads->AdvertOnScreen(); }));
  Input::PushKey(Key::Escape);
  Input::PushText("x");
  StepFrames(1, 0.f);
  EXPECT_EQ(escapesSeen, 0);
  EXPECT_EQ(Input::TextTyped(), "");
  ASSERT_NE(TestAdvertOverlay::Current(), nullptr);
  TestAdvertOverlay::Current()->TapClose();
  ASSERT_TRUE(PumpUntil([&] { return TestAdvertOverlay::Current() == nullptr; }));
  // The same key once more, now without an advert: a count of exactly one shows that the block was
  // lifted and that the earlier press was not kept for later.
  Input::PushKey(Key::Escape);
  StepFrames(1, 0.f);
  EXPECT_EQ(escapesSeen, 1);
  // The hook refers to a local variable and must be gone before the test returns. The back button
  // setting is global, so it is put back too.
  engine->onFrameEnd = nullptr;
  Input::SetBackButtonQuits(false);
}

TEST_F(AdsControllerTest, WatchedAdvertStopsTimeThenPaysOnceAndRestartsTimeAndMusic) {
  Network("length=0.5");  // long enough to look at the stopped clock before the viewer closes it
  int* paid = CountRewards(ShowAdType::Case);
  StartLoaded();
  // Read after the first advert has loaded, so the one further load expected below can only come
  // from the close.
  const int loadsBefore = MobileAds::LoadCount();
  ads->ShowRewardedAd(ShowAdType::Case);
  EXPECT_FALSE(ads->rewardIsLoaded) << "cleared at once";
  ASSERT_TRUE(PumpUntil([&] { return ads->AdvertOnScreen(); }));
  EXPECT_EQ(Time::TimeScale(), 0.f);
  EXPECT_FALSE(MusicPlaying());
  const double before = Time::GameTime();
  StepFrames(10);
  EXPECT_EQ(Time::GameTime(), before) << "game time stands still while the advert shows";
  EXPECT_EQ(*paid, 0) << "nothing before the close";

  ASSERT_TRUE(PumpUntil([&] { return !ads->Busy(); }, 1.f / 60.f));
  EXPECT_EQ(*paid, 1);
  EXPECT_EQ(Time::TimeScale(), 1.f);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_FALSE(ads->isFinish);
  EXPECT_EQ(MobileAds::LoadCount(), loadsBefore + 1) << "every close asks for the next advert";
  // Leaves room for a late or repeated event, which must not pay again.
  StepFrames(30);
  EXPECT_EQ(*paid, 1);
}

TEST_F(AdsControllerTest, ShowingAfterShowingEachPaysOnce) {
  // Short adverts back to back: every event crosses threads; none is lost or counted twice.
  Network("length=0");
  int* paid = CountRewards(ShowAdType::Coin);
  StartLoaded();
  constexpr int kShowings = 6;
  for (int i = 0; i < kShowings; ++i) {
    // Each close asks for a new advert, and that request must be answered before the next showing;
    // otherwise the reward could be granted without an advert.
    ASSERT_TRUE(PumpUntil([&] { return ads->rewardIsLoaded; })) << "showing " << i;
    ads->ShowRewardedAd(ShowAdType::Coin);
    // The second request falls into the showing just begun and must be dropped: twelve requests
    // make six showings and six rewards.
    ads->ShowRewardedAd(ShowAdType::Coin);
    ASSERT_TRUE(PumpUntil([&] { return !ads->Busy(); })) << "showing " << i;
  }
  EXPECT_EQ(ads->Showings(), kShowings);
  EXPECT_EQ(*paid, kShowings);
  EXPECT_EQ(Time::TimeScale(), 1.f);
}

TEST_F(AdsControllerTest, EarlyCloseRestartsTimeAndMusicAndPaysNothing) {
  // With early=1 the viewer leaves before the reward is earned, so the close arrives without an
  // earned event.
  Network("early=1,length=0.2");
  int* paid = CountRewards(ShowAdType::Case);
  StartLoaded();
  const int loadsBefore = MobileAds::LoadCount();
  const int goldBefore = LocalData::curGold;
  ads->ShowRewardedAd(ShowAdType::Case);
  ASSERT_TRUE(PumpUntil([&] { return ads->AdvertOnScreen(); }));
  EXPECT_EQ(Time::TimeScale(), 0.f);
  ASSERT_TRUE(PumpUntil([&] { return !ads->Busy(); }));
  EXPECT_EQ(*paid, 0);
  EXPECT_EQ(LocalData::curGold, goldBefore);
  EXPECT_EQ(Time::TimeScale(), 1.f);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_FALSE(ads->isFinish);
  // An unpaid close asks for the next advert just as a paid one does.
  EXPECT_EQ(MobileAds::LoadCount(), loadsBefore + 1);
}

// The earned and closed events travel separately and may reach the main thread in either order.
struct Arrival {
  // Becomes part of the test's name, so it must be unique and hold only characters that GoogleTest
  // accepts there.
  const char* name;
  // One more letter, o, delivers an earned event that carries another showing's number.
  const char* events;  // e: earned, c: closed, f: the earned flag alone (set on the network's thread)
  int paid;
};
// WithParamInterface adds only the parameter; the fixture already derives from testing::Test, and
// TestWithParam would bring in a second copy of that base.
class AdsArrivalTest : public AdsControllerTest, public ::testing::WithParamInterface<Arrival> {};

TEST_P(AdsArrivalTest, PaysExactlyOnceWhenBothArrivedForTheShowing) {
  // A long advert the viewer never closes: the test delivers the events itself.
  Network("length=60,viewer-closes=0");
  int* paid = CountRewards(ShowAdType::Skin);
  StartLoaded();
  ads->ShowRewardedAd(ShowAdType::Skin);
  // The handlers take this number to tell which showing an event belongs to; zero would mean that
  // none is under way.
  const uint64_t showing = ads->CurrentShowing();
  ASSERT_NE(showing, 0u);
  ASSERT_TRUE(PumpUntil([&] { return ads->AdvertOnScreen(); }));
  // Plays the letters in order. For "ce" the close comes first and the reward is paid when the
  // earned event follows. For "eecceec" the first e and the first c complete the payment, and the
  // five other events must change nothing.
  for (const char* e = GetParam().events; *e; ++e) {
    if (*e == 'e') ads->HandleUserEarnedReward(showing);
    // Sets the flag without its event, as when the network's thread has marked the reward but the
    // queued event has not arrived; a close must then pay on the flag alone.
    if (*e == 'f') ads->isFinish = true;
    if (*e == 'c') ads->HandleRewardedAdClosed(showing);
    if (*e == 'o') ads->HandleUserEarnedReward(showing + 1000);  // another showing's
  }
  EXPECT_EQ(*paid, GetParam().paid);
  // Holds for the unpaid cases as well: the close restarts time whether or not a reward was
  // earned.
  EXPECT_EQ(Time::TimeScale(), 1.f);
  EXPECT_EQ(ads->RewardsPaid(), GetParam().paid);
}

// The last argument names each case after its text, giving for example
// Orders/AdsArrivalTest.PaysExactlyOnceWhenBothArrivedForTheShowing/ClosedThenEarned.
INSTANTIATE_TEST_SUITE_P(
    Orders, AdsArrivalTest,
    ::testing::Values(Arrival{"EarnedThenClosed", "ec", 1}, Arrival{"ClosedThenEarned", "ce", 1},
                      Arrival{"FlagThenClosed", "fc", 1}, Arrival{"FlagAndEarnedThenClosed", "fec", 1},
                      Arrival{"RepeatedEvents", "eecceec", 1}, Arrival{"ClosedOnly", "c", 0},
                      Arrival{"AnotherShowingsRewardThenClosed", "oc", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsControllerTest, RequestsWhileAnAdvertIsUnderWayAreIgnored) {
  Network("length=60,viewer-closes=0");
  int* paid = CountRewards(ShowAdType::Case);
  int* coins = CountRewards(ShowAdType::Coin);
  StartLoaded();
  ads->ShowRewardedAd(ShowAdType::Case);
  // The number exists as soon as the request is accepted, before the advert is on screen.
  const uint64_t showing = ads->CurrentShowing();
  // Taps before the advert has even opened, and while it is on screen: with no advert loaded and
  // isNotAd on, each would otherwise pay at once.
  ads->ShowRewardedAd(ShowAdType::Case);
  ASSERT_TRUE(PumpUntil([&] { return ads->AdvertOnScreen(); }));
  ads->ShowRewardedAd(ShowAdType::Coin);
  ads->ShowRewardedAd(ShowAdType::Case);
  EXPECT_EQ(ads->Showings(), 1);
  // The ignored Coin request must not replace the type, or the close would pay the wrong reward.
  EXPECT_EQ(ads->rewardAdType, ShowAdType::Case);
  EXPECT_EQ(*paid + *coins, 0);
  ads->HandleUserEarnedReward(showing);
  ads->HandleRewardedAdClosed(showing);
  EXPECT_EQ(*paid, 1);
  EXPECT_EQ(*coins, 0);
  // One line for each ignored request: one before the advert opened and two while it was on
  // screen.
  EXPECT_GE(LogCount("already showing"), 3);
}

TEST_F(AdsControllerTest, WithoutALoadedAdvertIsNotAdDecidesWhetherTheRewardComesAtOnce) {
  Network("nofill");
  int* paid = CountRewards(ShowAdType::BuildCoin);
  ASSERT_NE(Start(), nullptr);
  // Retrying shows that the first request has already failed, so no advert can turn up from it
  // halfway through the checks.
  ASSERT_TRUE(PumpUntil([&] { return adapter->Retrying(); }));
  EXPECT_FALSE(ads->rewardIsLoaded);

  ads->isNotAd = false;
  ads->ShowRewardedAd(ShowAdType::BuildCoin);
  EXPECT_EQ(*paid, 0);
  // The refused request still records its type, although nothing is paid.
  EXPECT_EQ(ads->rewardAdType, ShowAdType::BuildCoin);

  ads->isNotAd = true;
  // Time is slowed and the music stopped first, so the checks below prove that an immediate grant
  // restarts both rather than finding them already running.
  Time::SetTimeScale(0.5f);
  if (AudioManager* am = AudioManager::instance.Get()) am->StopBackground();
  ads->ShowRewardedAd(ShowAdType::BuildCoin);
  EXPECT_EQ(*paid, 1) << "granted at once, without an advert";
  EXPECT_EQ(Time::TimeScale(), 1.f);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_FALSE(ads->isFinish);
  EXPECT_FALSE(ads->Busy());
  ads->ShowRewardedAd(ShowAdType::BuildCoin);
  EXPECT_EQ(*paid, 2) << "each request is its own showing";
}

TEST_F(AdsControllerTest, ARewardWithoutHandlerLogsOneLine) {
  ASSERT_NE(Start(), nullptr);
  ads->ShowRewardedAd(ShowAdType::UpgradeGrowUp);  // nothing loaded yet: granted at once
  EXPECT_EQ(LogCount("no handler for the UpgradeGrowUp reward"), 1);
  int* paid = CountRewards(ShowAdType::UpgradeGrowUp);
  ads->ShowRewardedAd(ShowAdType::UpgradeGrowUp);
  EXPECT_EQ(*paid, 1);
  // Still the single line from the first request; a reward with a handler adds none.
  EXPECT_EQ(LogCount("no handler"), 1);
}

TEST_F(AdsControllerTest, AdvertButtonsRefreshOnlyInTheScenesThatRegisteredThem) {
  int home = 0, game = 0;
  const int homeId = AdsController::AddAdButtonHandler("Home", [&] { ++home; });
  const int gameId = AdsController::AddAdButtonHandler("Game", [&] { ++game; });
  // An empty scene is enough, because only its name is matched against the registered handlers.
  Engine::RegisterScene("Game", [] {});
  ASSERT_NE(Start(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return ads->rewardIsLoaded; }));
  EXPECT_EQ(home + game, 0) << "a scene of another name refreshes nothing";

  engine->LoadSceneNow("Game");
  // A failed load and a successful one each refresh the buttons once, which makes two; loading the
  // scene adds none.
  ads->HandleFailedToLoad();
  ads->HandleLoaded();
  EXPECT_EQ(game, 2);
  EXPECT_EQ(home, 0);
  AdsController::RemoveHandler(gameId);
  ads->ShowAdBtn();
  EXPECT_EQ(game, 2) << "a removed handler is not called";
  // The handlers refer to local counters and are registered statically, so both must be removed
  // before the test ends.
  AdsController::RemoveHandler(homeId);
}

TEST_F(AdsControllerTest, ScriptValueDescribesTheState) {
  ASSERT_NE(Start(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return ads->rewardIsLoaded; }));
  // No frame is stepped after this, so the five-second delay is still pending and is reported as
  // delayed=1.
  ads->QueueOnMainThread([](const std::any&) {}, {}, 5.f);
  const std::string v = ScriptValues::Read("ads");
  EXPECT_NE(v.find("loaded=1"), std::string::npos) << v;
  EXPECT_NE(v.find("onScreen=0"), std::string::npos) << v;
  EXPECT_NE(v.find("failures=0"), std::string::npos) << v;
  EXPECT_NE(v.find("delayed=1"), std::string::npos) << v;
}

TEST_F(AdsControllerTest, QueuedWorkRunsOnTheCoordinatorsFrameAndDelaysCountGameTime) {
  ASSERT_NE(Start(), nullptr);
  std::vector<std::string> ran;
  // A string literal is held in std::any as const char*, so the cast must name exactly that type;
  // asking for std::string would throw.
  ads->QueueOnMainThread([&](const std::any& p) { ran.push_back(std::any_cast<const char*>(p)); }, "later",
                         1.f);
  // Joined at once, so the queueing is over before the next frame runs the work and the vector is
  // touched by one thread at a time.
  std::thread([&] {
    ads->QueueOnMainThread([&](const std::any& p) { ran.push_back(std::any_cast<const char*>(p)); },
                           "off main");
  }).join();
  StepFrames(1, 0.f);
  EXPECT_EQ(ran, (std::vector<std::string>{"off main"}));
  Time::SetTimeScale(0.f);
  // The frames add up to about 3.3 seconds, well past the one-second delay, but at time scale 0
  // none of it counts.
  StepFrames(200, 1.f / 60.f);
  EXPECT_EQ(ran.size(), 1u) << "no game time has passed";
  Time::SetTimeScale(1.f);
  // 0.9 seconds falls short of the delay; the further 0.2 makes 1.1 and releases the work.
  StepSeconds(0.9f);
  EXPECT_EQ(ran.size(), 1u);
  StepSeconds(0.2f);
  EXPECT_EQ(ran, (std::vector<std::string>{"off main", "later"}));
}

}  // namespace
