#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ads/MainThreadQueue.h"

namespace {

using Ran = std::vector<std::string>;

QueueAction Record(Ran& ran) {
  return [&ran](const std::any& p) { ran.push_back(std::any_cast<std::string>(p)); };
}

TEST(MainThreadQueue, ItemsRunAtTheNextDrainInOrderAndWhatTheyQueueRunsLater) {
  MainThreadQueue q;
  Ran ran;
  q.Queue(Record(ran), std::string("a"));
  q.Queue(
      [&](const std::any&) {
        ran.push_back("b");
        q.Queue(Record(ran), std::string("queued by b"));
      },
      {});
  q.Queue(Record(ran), std::string("c"));
  EXPECT_TRUE(ran.empty()) << "nothing runs on the caller's side";
  EXPECT_EQ(q.NoDelayCount(), 3u);
  q.Drain(0.0);
  EXPECT_EQ(ran, (Ran{"a", "b", "c"}));
  EXPECT_EQ(q.NoDelayCount(), 1u);
  q.Drain(0.0);
  EXPECT_EQ(ran, (Ran{"a", "b", "c", "queued by b"}));
  EXPECT_EQ(q.NoDelayCount(), 0u);
}

TEST(MainThreadQueue, DelayedItemsCountGameTimeFromTheDrainThatSeesThem) {
  MainThreadQueue q;
  Ran ran;
  q.Queue(Record(ran), std::string("late"), 2.f);
  q.Queue(Record(ran), std::string("soon"), 0.5f);
  q.Queue(Record(ran), std::string("now"));
  q.Drain(10.0);  // stamps: due at 12 and 10.5
  EXPECT_EQ(ran, (Ran{"now"}));
  // Game time stopped: the clock stays, so nothing becomes due however often the queue drains.
  for (int i = 0; i < 100; ++i) q.Drain(10.0);
  EXPECT_EQ(ran, (Ran{"now"}));
  EXPECT_EQ(q.DelayedCount(), 2u);
  q.Drain(10.49);
  EXPECT_EQ(ran, (Ran{"now"}));
  q.Drain(10.5);
  EXPECT_EQ(ran, (Ran{"now", "soon"}));
  q.Queue(Record(ran), std::string("plain"));
  q.Drain(12.0);
  EXPECT_EQ(ran, (Ran{"now", "soon", "plain", "late"})) << "items without delay run first";
  EXPECT_EQ(q.DelayedCount(), 0u);
}

TEST(MainThreadQueue, AFailingItemIsReportedAndTheRestStillRun) {
  MainThreadQueue q;
  Ran ran;
  q.Queue([](const std::any&) { throw std::runtime_error("broken"); }, {});
  q.Queue(Record(ran), std::string("after"));
  q.Queue([](const std::any& p) { (void)std::any_cast<int>(p); }, std::string("wrong kind"), 1.f);
  q.Drain(0.0);
  q.Drain(1.0);
  EXPECT_EQ(ran, (Ran{"after"}));
  EXPECT_EQ(q.DelayedCount(), 0u);
}

// Several threads queue many items, with and without delay, while the main thread drains and the
// game clock moves on: every item runs once, on the draining thread, in the order its thread
// queued it. Run it under the thread sanitizer build as well.
TEST(MainThreadQueue, StressManyThreadsBetweenDrains) {
  constexpr int kThreads = 6;
  constexpr int kItems = 3000;
  MainThreadQueue q;
  const std::thread::id mainId = std::this_thread::get_id();
  std::map<int, std::vector<int>> plainRuns, delayedRuns;  // main thread only
  std::atomic<int> offMain{0};
  std::atomic<int> producersDone{0};

  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      for (int i = 0; i < kItems; ++i) {
        const bool delayed = i % 3 == 0;
        auto& runs = delayed ? delayedRuns : plainRuns;
        q.Queue(
            [&runs, &offMain, mainId, t](const std::any& p) {
              if (std::this_thread::get_id() != mainId) ++offMain;
              runs[t].push_back(std::any_cast<int>(p));
            },
            i, delayed ? 0.25f : 0.f);
        if (i % 500 == 0) std::this_thread::yield();
      }
      ++producersDone;
    });
  }
  double clock = 0.0;
  auto start = std::chrono::steady_clock::now();
  // Drains until every producer is done and both lists are empty (bounded so a lost item fails).
  while (producersDone < kThreads || q.NoDelayCount() > 0 || q.DelayedCount() > 0) {
    q.Drain(clock);
    clock += 0.1;
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60)) << "items left undrained";
  }
  for (auto& p : producers) p.join();

  EXPECT_EQ(offMain.load(), 0);
  for (int t = 0; t < kThreads; ++t) {
    std::vector<int> wantPlain, wantDelayed;
    for (int i = 0; i < kItems; ++i) (i % 3 == 0 ? wantDelayed : wantPlain).push_back(i);
    EXPECT_EQ(plainRuns[t], wantPlain) << "thread " << t;
    EXPECT_EQ(delayedRuns[t], wantDelayed) << "thread " << t;
  }
}

}  // namespace
