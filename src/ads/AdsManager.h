#pragma once
// An adapter for a second video-advert network, kept ready should the game ever switch to it:
// nothing in the game creates it. It polls the placement's readiness once a second of game time
// and reports a finished video to the coordinator as a watched, closed advert.
#include <memory>
#include <string>

#include "platform/ads_sdk/VideoAdsNetwork.h"
#include "platform/core/Engine.h"

class MainThreadQueue;

class AdsManager : public tw::Behaviour {
 public:
  static constexpr float kPollSeconds = 1.f;

  // Settings of the network.
  std::string gameId = "tw-video-game";
  std::string rewardedPlacementId = "rewardedVideo";

  void Init();
  void ShowRewardedAd();
  // Main thread: the result of a shown video.
  void HandleShowResult(tw::VideoShowResult result);
  // Results received so far, whatever they were.
  int Results() const { return _results; }

 private:
  tw::Sequence ReadinessPoll();
  std::shared_ptr<MainThreadQueue> _queue;
  int _results = 0;
};
