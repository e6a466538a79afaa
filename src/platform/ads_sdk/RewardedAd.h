#pragma once
// One rewarded video advert of the simulated network, for one unit id: load it, ask whether it is
// loaded, show it once. Its five events are fired from the network's own threads, never from the
// main thread; subscribe before loading. Dropping the object does not stop events already under way.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads_sdk/AdRequest.h"

namespace tw {

struct RewardedAdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> earnedReward;
  std::function<void()> closed;
};

class RewardedAd {
 public:
  enum class Phase { New, Loading, Loaded, FailedToLoad, Showing, Closed };

  explicit RewardedAd(std::string unitId);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  const std::string& UnitId() const { return _unitId; }
  void Subscribe(RewardedAdEvents events);
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  // Shows the loaded advert full screen (main thread); false, and nothing happens, when it is not
  // loaded. Each advert shows once.
  bool Show();
  // The viewer's close button: closes the advert on screen; the reward counts only once the
  // countdown has finished.
  void Close();

  Phase GetPhase() const;
  float SecondsLeft() const;
  bool RewardEarned() const;

  struct Shared;

 private:
  std::string _unitId;
  std::shared_ptr<Shared> _shared;
};

}  // namespace tw
