/*
 * Moves one advert through its phases by posting delayed work to two threads: loads finish on the
 * network worker, while opening, reward and closing run on the player worker. Callers and that
 * work meet in one mutex-guarded shared block, which the posted lambdas keep alive through a
 * shared_ptr. The reward and closing steps check the phase under the lock, so a late or repeated
 * one changes nothing. Handlers run after the lock is released.
 */
#include "platform/ads_sdk/RewardedAd.h"

#include <mutex>

#include "platform/ads_sdk/MobileAds.h"
#include "platform/ads_sdk/SdkWorker.h"
#include "platform/ads_sdk/TestAdvertOverlay.h"
#include "platform/core/Engine.h"

namespace tw {

namespace {
constexpr double kOpenDelay = 0.05;
// A viewer who lets the advert play out closes it a moment after the countdown.
constexpr double kViewerCloseDelay = 0.3;
// An early closer gives up halfway through.
constexpr double kEarlyCloseShare = 0.5;
}  // namespace

struct RewardedAd::Shared {
  mutable std::mutex mutex;
  RewardedAdEvents events;
  Phase phase = Phase::New;
  double shownAt = 0.0;  // on the network's clock
  double length = 0.0;
  bool earned = false;

  // Copies the handler out under the lock so that it can run unlocked. The mutex is not recursive,
  // so a handler that calls GetPhase would otherwise deadlock.
  template <class F>
  F Handler(F RewardedAdEvents::*which) {
    std::lock_guard lock(mutex);
    return events.*which;
  }

  // Network thread: the countdown is over.
  static void CountdownOver(const std::shared_ptr<Shared>& s, bool viewerCloses) {
    {
      std::lock_guard lock(s->mutex);
      // A viewer who closed before the countdown ended has already moved the phase to Closed, so
      // no reward follows.
      if (s->phase != Phase::Showing || s->earned) return;
      s->earned = true;
    }
    if (auto h = s->Handler(&RewardedAdEvents::earnedReward)) h();
    if (viewerCloses) SdkWorker::Player().Post(kViewerCloseDelay, [s] { Finish(s); });
  }

  // Network thread: the advert leaves the screen, once.
  static void Finish(const std::shared_ptr<Shared>& s) {
    {
      std::lock_guard lock(s->mutex);
      // Closes can be queued by the overlay, Close and the countdown; the first to find Showing
      // wins, and the rest do nothing.
      if (s->phase != Phase::Showing) return;
      s->phase = Phase::Closed;
    }
    if (auto h = s->Handler(&RewardedAdEvents::closed)) h();
  }
};

RewardedAd::RewardedAd(std::string unitId)
    : _unitId(std::move(unitId)), _shared(std::make_shared<Shared>()) {}

RewardedAd::~RewardedAd() = default;

void RewardedAd::Subscribe(RewardedAdEvents events) {
  std::lock_guard lock(_shared->mutex);
  _shared->events = std::move(events);
}

void RewardedAd::LoadAd(const AdRequest& /*request*/) {
  {
    std::lock_guard lock(_shared->mutex);
    // A failed advert may be loaded again, but one that has been shown cannot be reused.
    if (_shared->phase != Phase::New && _shared->phase != Phase::FailedToLoad) return;
    _shared->phase = Phase::Loading;
  }
  MobileAds::CountLoad(_unitId);
  const AdsSdkOptions options = MobileAds::Options();
  std::shared_ptr<Shared> s = _shared;
  SdkWorker::Network().Post(options.loadLatency, [s] {
    const int outcome = MobileAds::DrawLoadOutcome();
    {
      std::lock_guard lock(s->mutex);
      // Set before the handler runs, so IsLoaded is already true inside loaded.
      s->phase = outcome == 0 ? Phase::Loaded : Phase::FailedToLoad;
    }
    if (outcome == 0) {
      if (auto h = s->Handler(&RewardedAdEvents::loaded)) h();
    } else if (auto h = s->Handler(&RewardedAdEvents::failedToLoad)) {
      h(outcome == 1 ? "no fill" : "network error");
    }
  });
}

bool RewardedAd::IsLoaded() const {
  return GetPhase() == Phase::Loaded;
}

RewardedAd::Phase RewardedAd::GetPhase() const {
  std::lock_guard lock(_shared->mutex);
  return _shared->phase;
}

bool RewardedAd::RewardEarned() const {
  std::lock_guard lock(_shared->mutex);
  return _shared->earned;
}

float RewardedAd::SecondsLeft() const {
  std::lock_guard lock(_shared->mutex);
  if (_shared->phase != Phase::Showing) return 0.f;
  const double gone = SdkWorker::Now() - _shared->shownAt;
  return gone >= _shared->length ? 0.f : static_cast<float>(_shared->length - gone);
}

bool RewardedAd::Show() {
  const AdsSdkOptions options = MobileAds::Options();
  {
    std::lock_guard lock(_shared->mutex);
    // The check and the change share one lock, so two calls cannot both start the advert.
    if (_shared->phase != Phase::Loaded) return false;
    _shared->phase = Phase::Showing;
    _shared->shownAt = SdkWorker::Now();
    _shared->length = options.advertLength;
  }
  std::shared_ptr<Shared> s = _shared;
  SdkWorker& player = SdkWorker::Player();
  player.Post(kOpenDelay, [s] {
    if (auto h = s->Handler(&RewardedAdEvents::opening)) h();
  });
  const bool viewerCloses = options.viewerCloses;
  if (options.earlyClose) {
    // With a 30 second advert this closes at 15, before any reward; the other branch earns at 30
    // and, when viewerCloses is set, closes at 30.3.
    player.Post(options.advertLength * kEarlyCloseShare, [s] { Shared::Finish(s); });
  } else {
    player.Post(options.advertLength, [s, viewerCloses] { Shared::CountdownOver(s, viewerCloses); });
  }

  if (Engine::HasCurrent()) {
    AdPlaybackView view;
    view.secondsLeft = [s] {
      std::lock_guard lock(s->mutex);
      const double gone = SdkWorker::Now() - s->shownAt;
      return gone >= s->length ? 0.f : static_cast<float>(s->length - gone);
    };
    view.earned = [s] {
      std::lock_guard lock(s->mutex);
      return s->earned;
    };
    view.closed = [s] {
      std::lock_guard lock(s->mutex);
      return s->phase == Phase::Closed;
    };
    // Waits as long as the opening event posted earlier; the worker's multimap keeps equal due
    // times in posting order, so closing still comes second.
    view.close = [s] { SdkWorker::Player().Post(kOpenDelay, [s] { Shared::Finish(s); }); };
    TestAdvertOverlay::Open(std::move(view));
  }
  return true;
}

void RewardedAd::Close() {
  // Never ahead of the opening event, which waits as long.
  std::shared_ptr<Shared> s = _shared;
  SdkWorker::Player().Post(kOpenDelay, [s] { Shared::Finish(s); });
}

}  // namespace tw
