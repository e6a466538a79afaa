#include "platform/ads_sdk/SdkWorker.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>

namespace tw {

namespace {
using Clock = std::chrono::steady_clock;
const Clock::time_point g_start = Clock::now();
std::atomic<bool> g_stepped{false};
std::atomic<double> g_steppedNow{0.0};

// Handoff threads are detached and may still be ending while the process exits: what they touch
// here is never destroyed.
struct Handoffs {
  std::mutex mutex;
  std::condition_variable done;
  int count = 0;
};
Handoffs& TheHandoffs() {
  static Handoffs* h = new Handoffs;
  return *h;
}
constexpr int kMaxSettleRounds = 64;
}  // namespace

SdkWorker::SdkWorker(const char* name) : _name(name), _thread([this] { Run(); }) {}

SdkWorker::~SdkWorker() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
}

double SdkWorker::Now() {
  if (g_stepped) return g_steppedNow;
  return std::chrono::duration<double>(Clock::now() - g_start).count();
}

void SdkWorker::UseSteppedClock(bool stepped) {
  g_stepped = stepped;
}

bool SdkWorker::SteppedClock() {
  return g_stepped;
}

void SdkWorker::Post(double delaySeconds, std::function<void()> work) {
  if (!work) return;
  const double due = Now() + (delaySeconds > 0.0 ? delaySeconds : 0.0);
  {
    std::lock_guard lock(_mutex);
    if (_stop) return;
    _work.emplace(due, std::move(work));
  }
  _wake.notify_all();
}

void SdkWorker::Wake() {
  // Taking the lock orders the wake-up after a waiter's check of the clock.
  { std::lock_guard lock(_mutex); }
  _wake.notify_all();
}

void SdkWorker::Run() {
  std::unique_lock lock(_mutex);
  while (!_stop) {
    const double now = Now();
    if (_work.empty() || _work.begin()->first > now) {
      _idle.notify_all();
      if (_work.empty() || g_stepped) {
        _wake.wait(lock);
      } else {
        const auto wait = std::chrono::duration<double>(_work.begin()->first - now);
        _wake.wait_for(lock, std::chrono::duration_cast<Clock::duration>(wait));
      }
      continue;
    }
    auto first = _work.begin();
    std::function<void()> work = std::move(first->second);
    _work.erase(first);
    _running = true;
    lock.unlock();
    try {
      work();
    } catch (const std::exception& e) {
      // Not the game's log: its listeners belong to the main thread.
      std::fprintf(stderr, "Advert network (%s): %s\n", _name, e.what());
    }
    lock.lock();
    _running = false;
  }
  _idle.notify_all();
}

void SdkWorker::Settled(double now) {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [&] { return _stop || (!_running && (_work.empty() || _work.begin()->first > now)); });
}

void SdkWorker::AdvanceClock(double seconds) {
  if (!g_stepped) return;
  const double now = g_steppedNow + (seconds > 0.0 ? seconds : 0.0);
  g_steppedNow = now;
  SdkWorker& network = Network();
  SdkWorker& player = Player();
  // Work on one thread may post due work to the other, and handoffs may be under way: go round
  // until everything due has run and landed. Most frames find nothing to do.
  for (int round = 0; round < kMaxSettleRounds; ++round) {
    bool busy = false;
    for (SdkWorker* w : {&network, &player}) {
      std::lock_guard lock(w->_mutex);
      busy = busy || w->_running || (!w->_work.empty() && w->_work.begin()->first <= now);
    }
    Handoffs& h = TheHandoffs();
    {
      std::lock_guard lock(h.mutex);
      busy = busy || h.count > 0;
    }
    if (!busy) return;
    network.Wake();
    player.Wake();
    network.Settled(now);
    player.Settled(now);
    std::unique_lock lock(h.mutex);
    h.done.wait(lock, [&h] { return h.count == 0; });
  }
}

void SdkWorker::BeginHandoff() {
  Handoffs& h = TheHandoffs();
  std::lock_guard lock(h.mutex);
  ++h.count;
}

void SdkWorker::EndHandoff() {
  Handoffs& h = TheHandoffs();
  std::lock_guard lock(h.mutex);
  --h.count;
  h.done.notify_all();
}

SdkWorker& SdkWorker::Network() {
  static SdkWorker worker("network");
  return worker;
}

SdkWorker& SdkWorker::Player() {
  static SdkWorker worker("player");
  return worker;
}

}  // namespace tw
