/*
 * Moves queued work onto the draining thread by taking items from the shared lists under a lock
 * and running them from private ones. Queue routes each item by its delay. Drain runs the
 * immediate items first, so a delayed item queued by one of them is stamped in that same drain. An
 * exception from one item is logged and the items after it still run.
 */
#include "ads/MainThreadQueue.h"

#include <exception>
#include <string>

#include "platform/device/Log.h"

namespace {
template <class Item>
void RunItem(const Item& item) {
  if (!item.action) return;
  try {
    item.action(item.param);
  } catch (const std::exception& e) {
    tw::Log::Error(std::string("Ads: a queued action failed: ") + e.what());
  } catch (...) {
    tw::Log::Error("Ads: a queued action failed");
  }
}
}  // namespace

void MainThreadQueue::Queue(QueueAction action, std::any param, float delay) {
  if (delay != 0.f) {
    std::lock_guard lock(_delayedLock);
    // A negative delay also lands here and comes due at the drain that stamps it.
    listDelayedActions.push_back({std::move(action), std::move(param), delay, 0.0, false});
    _delayedCount = listDelayedActions.size();
  } else {
    std::lock_guard lock(_noDelayLock);
    listNoDelayActions.push_back({std::move(action), std::move(param)});
    _noDelayCount = listNoDelayActions.size();
  }
}

void MainThreadQueue::Drain(double gameTime) {
  if (_noDelayCount > 0) {
    {
      std::lock_guard lock(_noDelayLock);
      currentActions.clear();
      currentActions.swap(listNoDelayActions);
      // Zeroed while the lock is held, so it cannot overwrite the count stored by a Queue call on
      // another thread.
      _noDelayCount = 0;
    }
    for (const auto& item : currentActions) RunItem(item);
    currentActions.clear();
  }
  if (_delayedCount > 0) {
    {
      std::lock_guard lock(_delayedLock);
      currentDelayed.clear();
      std::vector<DelayedQueueItem> waiting;
      for (auto& item : listDelayedActions) {
        if (!item.stamped) {
          // A delay of 2 first seen at game time 10 gives 12, and later drains leave that value
          // alone.
          item.time = gameTime + item.delay;
          item.stamped = true;
        }
        if (item.time <= gameTime) {
          currentDelayed.push_back(std::move(item));
        } else {
          waiting.push_back(std::move(item));
        }
      }
      listDelayedActions.swap(waiting);
      _delayedCount = listDelayedActions.size();
    }
    for (const auto& item : currentDelayed) RunItem(item);
    currentDelayed.clear();
  }
}

size_t MainThreadQueue::NoDelayCount() const {
  std::lock_guard lock(_noDelayLock);
  return listNoDelayActions.size();
}

size_t MainThreadQueue::DelayedCount() const {
  std::lock_guard lock(_delayedLock);
  return listDelayedActions.size();
}
