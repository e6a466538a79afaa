#pragma once
// The one advert coordinator of the run: survives scene loads, pays watched adverts through the
// reward handlers the screens register, and runs work handed over from the advert network's
// threads on the main thread.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Engine.h"

enum class ShowAdType : int32_t { Coin = 0, Skin = 1, Case = 2, UpgradeGrowUp = 3, BuildCoin = 4 };

class AdsController : public tw::Behaviour {
 public:
  static tw::Ref<AdsController> Instance;
  bool rewardIsLoaded = false;
  void ShowRewardedAd(ShowAdType type);
  void ShowAdBtn();
  // Creates the one coordinator (persistent across scene loads) if there is none. Idempotent; the
  // boot scene calls it, and so does the match scene so a match started directly still has one.
  static void Ensure();
  // Null-safe helpers for screens: false / one log line when there is no coordinator.
  static bool RewardLoaded();
  static void Show(ShowAdType type);
  // A screen registers, when it is created, what a watched advert of `type` grants, and its AdLoad()
  // refresh under the scene name that ShowAdBtn compares ("Home", "Game", "Build"); it removes both
  // (by the returned id) when it goes (OnDestroy). A reward with no handler logs one line.
  static int AddRewardHandler(ShowAdType type, std::function<void()> grant);
  static int AddAdButtonHandler(const std::string& sceneName, std::function<void()> adLoad);
  static void RemoveHandler(int id);

  void Awake() override;
  void OnDestroy() override;

  // Pays the reward of `type` through its handler (one log line when none is registered).
  static void Grant(ShowAdType type);
};
