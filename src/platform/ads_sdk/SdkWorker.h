#pragma once
// One of the advert network's own threads: runs posted work in due order after its delay. Every
// event the network reports to the game is fired from one of these, never from the main thread.
//
// The network's clock is real time, or, in headless runs, a stepped clock that the run loop moves
// on by each frame's time; moving it on waits until the work it made due has run and every event
// handed to the game on the way (a handoff) has arrived, so headless runs repeat exactly.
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

  // The network thread (initialising, loads) and the player thread (adverts on screen).
  static SdkWorker& Network();
  static SdkWorker& Player();

  // The network's clock in seconds.
  static double Now();
  // Main thread, before any advert work: switches the clock to stepped (true) or real time.
  static void UseSteppedClock(bool stepped);
  static bool SteppedClock();
  // Stepped clock: moves it on by `seconds` and returns once the work now due has run and every
  // handoff begun meanwhile has ended. Does nothing on the real clock.
  static void AdvanceClock(double seconds);
  // Work that an event handler starts on another thread to reach the game (counted until it ends).
  static void BeginHandoff();
  static void EndHandoff();

 private:
  void Run();
  void Wake();
  // Returns once nothing due at `now` waits and no work is running.
  void Settled(double now);

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::multimap<double, std::function<void()>> _work;
  bool _stop = false;
  bool _running = false;
  const char* _name;
  std::thread _thread;
};

}  // namespace tw
