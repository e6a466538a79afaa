#pragma once
// The advert coordinator and its adapter over the simulated network, answering at once, in a
// fresh engine; helpers to wait for the network's threads without moving game time.
#include <functional>
#include <string>

#include "ads/AdsController.h"
#include "ads/GoogleAdManager.h"
#include "platform/ads_sdk/AdsSdkOptions.h"
#include "support/SceneFixture.h"

class AdsFixture : public SceneFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Configures the network ("fill", "nofill", a key list...) over quick defaults: answers at once,
  // short adverts that the viewer closes after the countdown.
  void Network(const std::string& options);
  // Creates the coordinator and runs its start (the first request goes out).
  AdsController* Start();
  // Steps frames of `dt` (0: game time stands still) until `done` holds; false after a long while.
  bool PumpUntil(const std::function<bool()>& done, float dt = 0.f);
  // Registers a counting reward handler for `type`, removed at tear-down.
  int* CountRewards(ShowAdType type);

  AdsController* ads = nullptr;
  GoogleAdManager* adapter = nullptr;

 private:
  std::vector<int> _handlers;
  std::vector<std::unique_ptr<int>> _counts;
};
