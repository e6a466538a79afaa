/*
 * Holds the simulated network's state: its options, dice, load count and last unit id, all behind
 * one mutex because outcomes are drawn on the network's thread while other threads configure and
 * read. Configure sets the odds and seeds the dice, and DrawLoadOutcome rolls against them.
 */
#include "platform/ads_sdk/MobileAds.h"

#include <atomic>
#include <mutex>
#include <random>

#include "platform/ads_sdk/SdkWorker.h"

namespace tw {

namespace {
constexpr double kInitDelay = 0.05;

struct NetworkState {
  std::mutex mutex;
  AdsSdkOptions options;
  std::mt19937_64 dice{1};
  std::string lastUnit;
  int loads = 0;
};
NetworkState& State() {
  static NetworkState s;
  return s;
}
// Atomic because the network's thread sets it while others read it without the mutex.
std::atomic<bool> g_initialized{false};
}  // namespace

void MobileAds::Initialize(std::function<void()> onComplete) {
  SdkWorker::Network().Post(kInitDelay, [onComplete = std::move(onComplete)] {
    // Set before the callback, so code run from there already sees Initialized() as true.
    g_initialized = true;
    if (onComplete) onComplete();
  });
}

bool MobileAds::Initialized() {
  return g_initialized;
}

void MobileAds::Configure(const AdsSdkOptions& options) {
  NetworkState& s = State();
  std::lock_guard lock(s.mutex);
  s.options = options;
  // Reseeding makes a run repeatable: the same seed and odds give the same series of outcomes. The
  // load count and last unit id are kept.
  s.dice.seed(options.seed);
}

AdsSdkOptions MobileAds::Options() {
  NetworkState& s = State();
  std::lock_guard lock(s.mutex);
  return s.options;
}

int MobileAds::LoadCount() {
  NetworkState& s = State();
  std::lock_guard lock(s.mutex);
  return s.loads;
}

std::string MobileAds::LastUnitId() {
  NetworkState& s = State();
  std::lock_guard lock(s.mutex);
  return s.lastUnit;
}

void MobileAds::CountLoad(const std::string& unitId) {
  NetworkState& s = State();
  std::lock_guard lock(s.mutex);
  ++s.loads;
  s.lastUnit = unitId;
}

// Failure is rolled first, and fill only if the request got through. With failure 0.1 and fill
// 0.5, rolls of 0.3 and 0.7 pass the first test and miss the second, giving 1.
int MobileAds::DrawLoadOutcome() {
  NetworkState& s = State();
  std::lock_guard lock(s.mutex);
  std::uniform_real_distribution<double> roll(0.0, 1.0);
  // Failure rate 1 always fails and 0 never does; likewise fill rate 1 always fills.
  const double failRoll = roll(s.dice);
  if (s.options.failureRate > 0.f && failRoll < s.options.failureRate) return 2;
  const double fillRoll = roll(s.dice);
  if (s.options.fillRate < 1.f && fillRoll >= s.options.fillRate) return 1;
  return 0;
}

}  // namespace tw
