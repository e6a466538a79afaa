#include "ads/GoogleAdManager.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "ads/AdsController.h"
#include "ads/MainThreadQueue.h"
#include "platform/ads_sdk/MobileAds.h"
#include "platform/ads_sdk/SdkWorker.h"
#include "platform/core/Time.h"
#include "platform/device/Log.h"

using namespace tw;

// What the network's threads may touch of the game: the coordinator's earned flag, and only while
// the adapter lives (closed, under its lock, when it goes).
struct GoogleAdManager::Gate {
  std::mutex mutex;
  AdsController* controller = nullptr;
};

namespace {
// Hands `action` to the main thread from a fresh short-lived thread, so the network's own thread
// returns at once.
void Hop(const std::shared_ptr<MainThreadQueue>& queue, std::function<void()> action) {
  SdkWorker::BeginHandoff();
  std::thread([queue, action = std::move(action)]() mutable {
    queue->Queue([action = std::move(action)](const std::any&) { action(); }, std::any{});
    SdkWorker::EndHandoff();
  }).detach();
}
}  // namespace

AdsController* GoogleAdManager::Controller() const {
  AdsController* c = AdsController::Instance.Get();
  return c ? c : gameObject->GetComponent<AdsController>();
}

void GoogleAdManager::Init() {
  AdsController* c = Controller();
  if (!c) {
    Log::Warn("Ads: the network adapter has no coordinator");
    return;
  }
  _queue = c->SharedQueue();
  _gate = std::make_shared<Gate>();
  _gate->controller = c;
  MobileAds::Initialize([] {});
  RequestAndLoadRewardedAd();
}

void GoogleAdManager::OnDestroy() {
  if (_gate) {
    std::lock_guard lock(_gate->mutex);
    _gate->controller = nullptr;
  }
}

void GoogleAdManager::RequestAndLoadRewardedAd() {
  AdsController* c = Controller();
  if (!c || !_queue) return;
  const AdsSdkOptions options = MobileAds::Options();
  const std::string& unit = c->adIsRelease ? options.releaseUnitId : options.testUnitId;
  // One load or one retry wait at a time.
  if (_retrySequence != 0) {
    StopSequence(_retrySequence);
    _retrySequence = 0;
  }
  const uint64_t serial = ++_serial;
  rewardedAd = std::make_shared<RewardedAd>(unit);

  Ref<GoogleAdManager> self(this);
  std::shared_ptr<MainThreadQueue> queue = _queue;
  std::shared_ptr<Gate> gate = _gate;
  RewardedAdEvents events;
  events.loaded = [queue, self, serial] {
    Hop(queue, [self, serial] {
      if (self) self->OnLoaded(serial);
    });
  };
  events.failedToLoad = [queue, self, serial](const std::string&) {
    Hop(queue, [self, serial] {
      if (self) self->OnFailedToLoad(serial);
    });
  };
  events.opening = [queue, serial] {
    Hop(queue, [serial] {
      if (AdsController* ac = AdsController::Instance.Get()) ac->HandleOpen(serial);
    });
  };
  events.earnedReward = [queue, gate, serial] {
    {
      // Set at once, so a close handled before the hop below still pays.
      std::lock_guard lock(gate->mutex);
      if (gate->controller && gate->controller->CurrentShowing() == serial) gate->controller->isFinish = true;
    }
    Hop(queue, [serial] {
      if (AdsController* ac = AdsController::Instance.Get()) ac->HandleUserEarnedReward(serial);
    });
  };
  events.closed = [queue, self, serial] {
    Hop(queue, [self, serial] {
      if (AdsController* ac = AdsController::Instance.Get()) ac->HandleRewardedAdClosed(serial);
      // The next advert, unless a newer request is already under way.
      if (self && self->_serial == serial) self->RequestAndLoadRewardedAd();
    });
  };
  rewardedAd->Subscribe(std::move(events));
  _loading = true;
  ++_requests;
  rewardedAd->LoadAd(AdRequest{});
}

uint64_t GoogleAdManager::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->IsLoaded() && rewardedAd->Show()) return _serial;
  // Nothing to show: without a new request the buttons would stay disabled for the rest of the
  // run, so this goes the way of a failed load (unless a load or a retry is already under way).
  if (!_loading && !Retrying()) {
    StartRetry();
    if (AdsController* c = Controller()) {
      c->rewardIsLoaded = false;
      c->ShowAdBtn();
    }
  }
  return 0;
}

void GoogleAdManager::OnLoaded(uint64_t serial) {
  if (serial != _serial) return;  // an advert already replaced
  _loading = false;
  checkNetworkCount = 0;
  if (AdsController* c = Controller()) {
    c->rewardIsLoaded = true;
    c->ShowAdBtn();
  }
}

void GoogleAdManager::OnFailedToLoad(uint64_t serial) {
  if (serial != _serial) return;
  _loading = false;
  StartRetry();
  if (AdsController* c = Controller()) {
    c->rewardIsLoaded = false;
    c->ShowAdBtn();
  }
}

void GoogleAdManager::StartRetry() {
  if (_retrySequence != 0) StopSequence(_retrySequence);
  _retrySequence = StartSequence(RewardIsLoad());
}

Sequence GoogleAdManager::RewardIsLoad() {
  checkNetworkCount = std::min(checkNetworkCount + 1, kMaxFailures);
  _retryWait = static_cast<float>(checkNetworkCount) * kWaitPerFailure;
  _retrySteps = 0;
  double elapsed = 0.0;
  for (;;) {
    elapsed += Time::DeltaTime();
    // One frame per step, also when time is stopped and the step is zero: never a spin.
    co_await NextFrame();
    ++_retrySteps;
    if (elapsed >= _retryWait) break;
  }
  _retrySequence = 0;
  RequestAndLoadRewardedAd();
}
