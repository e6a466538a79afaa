#include "platform/ads_sdk/SdkWorker.h"

#include <cstdio>
#include <exception>

namespace tw {

SdkWorker::SdkWorker(const char* name) : _name(name), _thread([this] { Run(); }) {}

SdkWorker::~SdkWorker() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
}

void SdkWorker::Post(double delaySeconds, std::function<void()> work) {
  if (!work) return;
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(delaySeconds > 0.0 ? delaySeconds : 0.0));
  {
    std::lock_guard lock(_mutex);
    if (_stop) return;
    _work.emplace(due, std::move(work));
  }
  _wake.notify_all();
}

void SdkWorker::Run() {
  std::unique_lock lock(_mutex);
  while (!_stop) {
    if (_work.empty()) {
      _wake.wait(lock);
      continue;
    }
    auto first = _work.begin();
    if (first->first > Clock::now()) {
      _wake.wait_until(lock, first->first);
      continue;
    }
    std::function<void()> work = std::move(first->second);
    _work.erase(first);
    lock.unlock();
    try {
      work();
    } catch (const std::exception& e) {
      // Not the game's log: its listeners belong to the main thread.
      std::fprintf(stderr, "Advert network (%s): %s\n", _name, e.what());
    }
    lock.lock();
  }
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
