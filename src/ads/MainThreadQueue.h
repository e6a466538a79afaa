#pragma once
// Work handed to the main thread from any thread: two pending lists, each behind its own lock
// (never both held), drained once a frame on the main thread. Items run outside the locks, so an
// item may queue more work; that runs at a later drain.
#include <any>
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

using QueueAction = std::function<void(const std::any& param)>;

struct NoDelayedQueueItem {
  QueueAction action;
  std::any param;
};

struct DelayedQueueItem {
  QueueAction action;
  std::any param;
  float delay = 0.f;  // seconds of game time, as asked
  double time = 0.0;  // due on the game clock; stamped by the main thread
  bool stamped = false;
};

class MainThreadQueue {
 public:
  // Any thread. A delay of 0 runs at the next drain; otherwise `delay` seconds of game time after
  // the drain that first sees the item (the caller's thread never reads the game clock).
  void Queue(QueueAction action, std::any param, float delay = 0.f);
  // Main thread: runs the items without delay, then the delayed items due at `gameTime`.
  void Drain(double gameTime);

  size_t NoDelayCount() const;
  size_t DelayedCount() const;

 private:
  mutable std::mutex _noDelayLock;
  mutable std::mutex _delayedLock;
  std::vector<NoDelayedQueueItem> listNoDelayActions;
  std::vector<DelayedQueueItem> listDelayedActions;
  // Counts kept beside the lists so the drain can skip an empty list without its lock.
  std::atomic<size_t> _noDelayCount{0};
  std::atomic<size_t> _delayedCount{0};
  // Main thread only.
  std::vector<NoDelayedQueueItem> currentActions;
  std::vector<DelayedQueueItem> currentDelayed;
};
