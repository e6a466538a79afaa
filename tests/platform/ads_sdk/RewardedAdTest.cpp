/*
 * Plays test adverts from load to close and checks which events arrive, in what order and on which
 * thread. Each test configures the process-wide MobileAds options first, then creates an ad,
 * subscribes a log, loads, waits for the outcome and shows. Events arrive on threads other than
 * the test's, so the tests block on the log before they check anything the advert does later. The
 * second half runs the same sequence inside an engine scene, where frames must also be stepped for
 * the card's text, its removal and key input to take effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads_sdk/MobileAds.h"
#include "platform/ads_sdk/RewardedAd.h"
#include "platform/ads_sdk/TestAdvertOverlay.h"
#include "platform/device/Input.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

// Records the events of one advert with the thread each came on.
struct EventLog {
  // Guards both vectors, which the ad's threads fill while the test thread reads them.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> events;
  // Runs parallel to events: entry i is the thread that delivered event i.
  std::vector<std::thread::id> threads;

  void Add(const std::string& e) {
    // Notified under the lock: a waiter that returns may end the log at once.
    std::lock_guard lock(mutex);
    events.push_back(e);
    threads.push_back(std::this_thread::get_id());
    changed.notify_all();
  }
  // Waits (bounded, so a fault fails rather than hangs) until `e` has been recorded.
  bool WaitFor(const std::string& e) {
    std::unique_lock lock(mutex);
    // The predicate is tested before the first wait, so an event recorded earlier returns true at
    // once. Events are not consumed, which means a second wait for the same name succeeds
    // immediately.
    return changed.wait_for(lock, std::chrono::seconds(10), [&] {
      for (auto& x : events)
        if (x == e) return true;
      return false;
    });
  }
  std::vector<std::string> Events() {
    std::lock_guard lock(mutex);
    return events;
  }
  // An empty log also gives true, so callers wait for an event first.
  bool NoneOn(std::thread::id id) {
    std::lock_guard lock(mutex);
    for (auto t : threads)
      if (t == id) return false;
    return true;
  }
  // The handlers capture this log by pointer, so it has to outlive every event. The tests declare
  // the log before the ad, which destroys the ad first.
  RewardedAdEvents Handlers() {
    RewardedAdEvents h;
    h.loaded = [this] { Add("loaded"); };
    // The reason becomes part of the event name: a load without fill is recorded as "failed:no
    // fill".
    h.failedToLoad = [this](const std::string& why) { Add("failed:" + why); };
    h.opening = [this] { Add("opening"); };
    h.earnedReward = [this] { Add("earned"); };
    h.closed = [this] { Add("closed"); };
    return h;
  }
};

// The short timings are set before Parse, so that the text is applied on top of them. A failed
// parse is reported with EXPECT because gtest's ASSERT macros cannot be used in a function that
// returns a value.
AdsSdkOptions Quick(const std::string& text = "fill") {
  AdsSdkOptions o;
  o.loadLatency = 0.f;
  o.advertLength = 0.15f;
  std::string error;
  EXPECT_TRUE(AdsSdkOptions::Parse(text, o, error)) << error;
  return o;
}

class RewardedAdTest : public ::testing::Test {
 protected:
  // The options are static and would carry over into the next test.
  void TearDown() override { MobileAds::Configure(AdsSdkOptions{}); }
  EventLog log;
};

TEST_F(RewardedAdTest, LoadsOnTheNetworksThreadAndCountsTheRequest) {
  MobileAds::Configure(Quick());
  // The count runs on across tests in the same process, so only the difference is compared.
  const int before = MobileAds::LoadCount();
  RewardedAd ad("unit-a");
  ad.Subscribe(log.Handlers());
  EXPECT_FALSE(ad.IsLoaded());
  ad.LoadAd(AdRequest{});
  ASSERT_TRUE(log.WaitFor("loaded"));
  EXPECT_TRUE(ad.IsLoaded());
  EXPECT_TRUE(log.NoneOn(std::this_thread::get_id()));
  EXPECT_EQ(MobileAds::LoadCount(), before + 1);
  EXPECT_EQ(MobileAds::LastUnitId(), "unit-a");
}

struct Failure {
  const char* options;
  const char* event;
};
// RewardedAdTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface, not TestWithParam.
class RewardedAdFailureTest : public RewardedAdTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(RewardedAdFailureTest, ReportsWhyAndCannotShow) {
  MobileAds::Configure(Quick(GetParam().options));
  RewardedAd ad("unit-b");
  ad.Subscribe(log.Handlers());
  ad.LoadAd(AdRequest{});
  ASSERT_TRUE(log.WaitFor(GetParam().event));
  EXPECT_FALSE(ad.IsLoaded());
  EXPECT_FALSE(ad.Show());
  // The comparison covers the whole log, so a refused Show must not have added an "opening"
  // either.
  EXPECT_EQ(log.Events(), std::vector<std::string>{GetParam().event});
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedAdFailureTest,
                         ::testing::Values(Failure{"nofill", "failed:no fill"},
                                           Failure{"fail", "failed:network error"}));

TEST_F(RewardedAdTest, WatchedAdvertEarnsThenClosesOffTheCallersThread) {
  MobileAds::Configure(Quick());
  RewardedAd ad("unit-c");
  ad.Subscribe(log.Handlers());
  EXPECT_FALSE(ad.Show()) << "not loaded yet";
  ad.LoadAd(AdRequest{});
  ASSERT_TRUE(log.WaitFor("loaded"));
  ASSERT_TRUE(ad.Show());
  EXPECT_FALSE(ad.Show()) << "an advert shows once";
  // Nothing calls Close here: with these options the advert runs its 0.15 s and closes by itself.
  ASSERT_TRUE(log.WaitFor("closed"));
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"loaded", "opening", "earned", "closed"}));
  EXPECT_TRUE(log.NoneOn(std::this_thread::get_id()));
  EXPECT_TRUE(ad.RewardEarned());
}

TEST_F(RewardedAdTest, ClosingBeforeTheCountdownEndsEarnsNothing) {
  for (const char* how : {"close button", "early closer"}) {
    SCOPED_TRACE(how);
    // Each round needs its own log, or the "loaded" of the first round would satisfy the wait of
    // the second.
    EventLog events;
    // Converted to std::string because comparing two const char* would compare addresses.
    const bool early = std::string(how) == "early closer";
    AdsSdkOptions o = Quick(early ? "early-close" : "fill");
    // The early closer leaves halfway; the button is tapped long before the end.
    o.advertLength = early ? 0.2f : 30.f;
    MobileAds::Configure(o);
    RewardedAd ad("unit-d");
    ad.Subscribe(events.Handlers());
    ad.LoadAd(AdRequest{});
    ASSERT_TRUE(events.WaitFor("loaded"));
    ASSERT_TRUE(ad.Show());
    if (!early) ad.Close();
    ASSERT_TRUE(events.WaitFor("closed"));
    EXPECT_EQ(events.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(ad.RewardEarned());
  }
}

// The test advert drawn over the game: its card, countdown and close button.
class TestAdvertOverlayTest : public SceneFixture {
 protected:
  void TearDown() override {
    SceneFixture::TearDown();
    MobileAds::Configure(AdsSdkOptions{});
  }
  EventLog log;
  // Gives a marker text when the object or its Text component is absent, so the comparison fails
  // readably instead of dereferencing null. The type is written tw::Text since this method hides
  // the plain name.
  std::string Text(const char* path) {
    GameObject* go = engine->FindObject(path);
    auto* t = go ? go->GetComponent<tw::Text>() : nullptr;
    return t ? t->GetText() : "<missing>";
  }
};

TEST_F(TestAdvertOverlayTest, CloseButtonPaysOnlyAfterTheCountdownAndTheCardGoes) {
  for (bool waitOut : {false, true}) {
    SCOPED_TRACE(waitOut ? "watched" : "closed early");
    EventLog events;
    AdsSdkOptions o = Quick();
    o.viewerCloses = false;  // a person taps the close button
    o.advertLength = waitOut ? 0.1f : 30.f;
    MobileAds::Configure(o);
    RewardedAd ad("unit-e");
    ad.Subscribe(events.Handlers());
    ad.LoadAd(AdRequest{});
    ASSERT_TRUE(events.WaitFor("loaded"));
    ASSERT_TRUE(ad.Show());
    // Read without stepping a frame: Show has created the overlay by the time it returns.
    TestAdvertOverlay* overlay = TestAdvertOverlay::Current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->gameObject->SceneId(), Engine::kPersistentScene);
    EXPECT_EQ(Text("Title"), "Test advert");
    if (waitOut) {
      ASSERT_TRUE(events.WaitFor("earned"));
      // "earned" comes from another thread, and the label picks it up in the next frame.
      StepFrames(1);
      EXPECT_EQ(Text("Countdown"), "Reward earned");
    } else {
      EXPECT_EQ(Text("Countdown"), "Reward in 30 s");
      EXPECT_EQ(Text("Label"), "Close (no reward)");
    }
    ASSERT_TRUE(TapPath(*engine, "TestAdvert/Card/CloseButton"));
    ASSERT_TRUE(events.WaitFor("closed"));
    StepFrames(2);
    EXPECT_EQ(TestAdvertOverlay::Current(), nullptr);
    EXPECT_EQ(engine->FindObject("TestAdvert"), nullptr);
    EXPECT_EQ(ad.RewardEarned(), waitOut);
    // Counting catches duplicates: the tap must yield exactly one "closed", and "earned" appears
    // once after waiting and not at all after an early close.
    const auto seen = events.Events();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "earned"), waitOut ? 1 : 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "closed"), 1);
  }
}

TEST_F(TestAdvertOverlayTest, TheGameBelowSeesNoKeysWhileTheCardShows) {
  AdsSdkOptions o = Quick();
  o.viewerCloses = false;
  o.advertLength = 30.f;
  MobileAds::Configure(o);
  RewardedAd ad("unit-f");
  ad.Subscribe(log.Handlers());
  ad.LoadAd(AdRequest{});
  ASSERT_TRUE(log.WaitFor("loaded"));
  // A key pressed in the frame the advert opens in is taken as well.
  Input::PushKey(Key::Escape);
  StepFrames(1);
  // Proves that the game could see Escape in this very frame, so the false after Show is the
  // overlay's doing.
  ASSERT_TRUE(Input::GetKeyDown(Key::Escape));
  ASSERT_TRUE(ad.Show());
  ASSERT_NE(TestAdvertOverlay::Current(), nullptr);
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  for (Key k : {Key::Escape, Key::Enter, Key::Backspace}) {
    Input::PushKey(k);
    Input::PushText("x");
    StepFrames(1);
    EXPECT_TRUE(Input::KeysDown().empty());
    EXPECT_TRUE(Input::TextTyped().empty());
  }
  // Closing passes keys on again from the next frame.
  ASSERT_TRUE(TapPath(*engine, "TestAdvert/Card/CloseButton"));
  ASSERT_TRUE(log.WaitFor("closed"));
  // This press falls into the frame that removes the card and is still swallowed. The second press
  // below, one frame later, is the first to reach the game.
  Input::PushKey(Key::Escape);
  StepFrames(1);
  EXPECT_EQ(TestAdvertOverlay::Current(), nullptr);
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape)) << "pressed in the frame the card went";
  Input::PushKey(Key::Escape);
  StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
}

}  // namespace
