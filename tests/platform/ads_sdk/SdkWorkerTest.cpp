#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/ads_sdk/SdkWorker.h"

using tw::SdkWorker;

namespace {

// Headless runs step the network's clock with the frames: work runs when its time has come, and
// stepping returns only once that work, and what it handed on to other threads, has finished.
class SteppedClockTest : public ::testing::Test {
 protected:
  void SetUp() override { SdkWorker::UseSteppedClock(true); }
  void TearDown() override { SdkWorker::UseSteppedClock(false); }
};

TEST_F(SteppedClockTest, WorkRunsWhenTheClockReachesItAndHasLandedWhenSteppingReturns) {
  std::atomic<int> ran{0};
  std::atomic<int> landed{0};
  std::atomic<bool> onCaller{false};
  const auto caller = std::this_thread::get_id();
  SdkWorker::Network().Post(0.5, [&] {
    onCaller = onCaller || std::this_thread::get_id() == caller;
    ++ran;
    // An event handler handing its work to a thread of its own.
    SdkWorker::BeginHandoff();
    std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ++landed;
      SdkWorker::EndHandoff();
    }).detach();
    // And work for the other thread, due at once.
    SdkWorker::Player().Post(0.0, [&] { ++ran; });
  });
  for (int frame = 0; frame < 29; ++frame) SdkWorker::AdvanceClock(1.0 / 60.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(ran.load(), 0) << "not due after 29 frames of 1/60 s, however long the wait in real time";
  SdkWorker::AdvanceClock(1.0 / 60.0);
  SdkWorker::AdvanceClock(1.0 / 60.0);
  EXPECT_EQ(ran.load(), 2);
  EXPECT_EQ(landed.load(), 1);
  EXPECT_FALSE(onCaller.load());
}

TEST_F(SteppedClockTest, SteppingWithNothingDueReturnsAtOnce) {
  const double before = SdkWorker::Now();
  for (int i = 0; i < 1000; ++i) SdkWorker::AdvanceClock(0.01);
  EXPECT_NEAR(SdkWorker::Now() - before, 10.0, 1e-6);
}

}  // namespace
