#pragma once
// Connects the advert coordinator to the rewarded-advert network: keeps one advert loaded when it
// can, shows it on request, asks for a new one after every showing, retries failed loads after a
// growing wait of game time, and hands each network event to the main thread.
#include <cstdint>
#include <memory>

#include "platform/ads_sdk/RewardedAd.h"
#include "platform/core/Engine.h"

class AdsController;
class MainThreadQueue;

class GoogleAdManager : public tw::Behaviour {
 public:
  static constexpr int kMaxFailures = 60;
  static constexpr float kWaitPerFailure = 5.f;

  std::shared_ptr<tw::RewardedAd> rewardedAd;
  // Load failures since the last successful load (capped); sets the retry wait.
  int checkNetworkCount = 0;

  void Init();
  // Shows the loaded advert; returns the showing's id, or 0 when none was loaded (a load is then
  // asked for again after the retry wait, unless one is already under way).
  uint64_t ShowRewardedAd();
  void RequestAndLoadRewardedAd();

  bool Loading() const { return _loading; }
  bool Retrying() const { return _retrySequence != 0; }
  float RetryWait() const { return _retryWait; }
  int Requests() const { return _requests; }
  // Frames the retry wait has taken so far (it yields every frame, even with time stopped).
  int RetrySteps() const { return _retrySteps; }

  void OnDestroy() override;

  // Main-thread actions of the network's events, for the advert `serial` they belong to.
  void OnLoaded(uint64_t serial);
  void OnFailedToLoad(uint64_t serial);

  struct Gate;

 private:
  tw::Sequence RewardIsLoad();
  void StartRetry();
  AdsController* Controller() const;

  std::shared_ptr<Gate> _gate;
  std::shared_ptr<MainThreadQueue> _queue;
  uint64_t _serial = 0;
  bool _loading = false;
  tw::SequenceId _retrySequence = 0;
  float _retryWait = 0.f;
  int _retrySteps = 0;
  int _requests = 0;
};
