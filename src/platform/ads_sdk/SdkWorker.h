#pragma once
// One of the advert network's own threads: runs posted work in due order after its delay. Every
// event the network reports to the game is fired from one of these, never from the main thread.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace tw {

class SdkWorker {
 public:
  explicit SdkWorker(const char* name);
  ~SdkWorker();
  SdkWorker(const SdkWorker&) = delete;
  SdkWorker& operator=(const SdkWorker&) = delete;

  void Post(double delaySeconds, std::function<void()> work);
  // True on this worker's own thread.
  bool OnThisThread() const { return std::this_thread::get_id() == _thread.get_id(); }

  // The network thread (initialising, loads) and the player thread (adverts on screen).
  static SdkWorker& Network();
  static SdkWorker& Player();

 private:
  void Run();
  using Clock = std::chrono::steady_clock;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::multimap<Clock::time_point, std::function<void()>> _work;
  bool _stop = false;
  const char* _name;
  std::thread _thread;
};

}  // namespace tw
