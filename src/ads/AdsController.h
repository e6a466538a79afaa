#pragma once
// The one advert coordinator of the run: survives scene loads, asks the network adapter to show a
// rewarded advert for a purpose, stops game time while it is on screen, pays a watched advert
// through the reward handler the asking screen registered, and runs work handed over from the
// advert network's threads on the main thread.
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/MainThreadQueue.h"
#include "platform/core/Engine.h"

enum class ShowAdType : int32_t { Coin = 0, Skin = 1, Case = 2, UpgradeGrowUp = 3, BuildCoin = 4 };

class GoogleAdManager;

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

  GoogleAdManager* adMob = nullptr;  // on the controller's own object: lives as long as it does
  ShowAdType rewardAdType = ShowAdType::Coin;
  // Release (true) or test advert units.
  bool adIsRelease = true;
  // Asking while no advert is ready grants the reward at once.
  bool isNotAd = true;
  // The viewer earned the reward of the advert on screen; written from the network's thread.
  std::atomic<bool> isFinish{false};

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Main thread, from the adapters. `showing` names the showing an event belongs to (the value the
  // adapter returned when it showed the advert); events of an earlier showing change nothing.
  void HandleOpen();
  void HandleOpen(uint64_t showing);
  void HandleUserEarnedReward(uint64_t showing);
  void HandleRewardedAdClosed();
  void HandleRewardedAdClosed(uint64_t showing);
  void HandleLoaded();
  void HandleFailedToLoad();

  // Any thread: runs action(param) on the main thread at the next drain, or `time` seconds of game
  // time later.
  void QueueOnMainThread(QueueAction action, std::any param, float time = 0.f);
  // The queue itself, for code on other threads that must not reach the coordinator.
  std::shared_ptr<MainThreadQueue> SharedQueue() const { return _queue; }

  // The showing now between show and close (0: none); safe to read from any thread.
  uint64_t CurrentShowing() const { return _showingToken; }
  bool AdvertOnScreen() const { return _showing.id != 0 && _showing.opened && !_showing.closed; }
  bool Busy() const { return _showing.id != 0 && !_showing.closed; }
  int Showings() const { return _showingCount; }
  int RewardsPaid() const { return _rewardsPaid; }

  // Pays the reward of `type` through its handlers (one log line when none is registered).
  static void Grant(ShowAdType type);
  // The coordinator's state in one line, for scripts.
  std::string Describe() const;

 private:
  struct Showing {
    uint64_t id = 0;
    ShowAdType type = ShowAdType::Coin;
    bool opened = false;
    bool earned = false;
    bool closed = false;
    bool paid = false;
  };
  void PayOnce();
  void BeginShowingIfNone();

  std::shared_ptr<MainThreadQueue> _queue = std::make_shared<MainThreadQueue>();
  Showing _showing;
  std::atomic<uint64_t> _showingToken{0};
  uint64_t _noAdvertShowings = 0;
  int _showingCount = 0;
  int _rewardsPaid = 0;
  bool _standingDown = false;
};
