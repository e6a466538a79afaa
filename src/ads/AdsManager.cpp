/*
 * Polls a video placement and shows it on request. Init must find the coordinator first, because
 * ShowRewardedAd does nothing without the queue taken from it, and that queue carries the result
 * back to HandleShowResult.
 */
#include "ads/AdsManager.h"

#include "ads/AdsController.h"
#include "platform/device/Log.h"
#include "services/AudioManager.h"

using namespace tw;

void AdsManager::Init() {
  AdsController* c = AdsController::Instance.Get();
  if (!c) {
    Log::Warn("Ads: the video network adapter has no coordinator");
    return;
  }
  _queue = c->SharedQueue();
  VideoAdsNetwork::Initialize(gameId, true);
  StartSequence(ReadinessPoll());
}

// Reports the current state on every pass, not just changes, and looks the coordinator up afresh,
// so a pass without one is skipped.
Sequence AdsManager::ReadinessPoll() {
  for (;;) {
    if (AdsController* c = AdsController::Instance.Get()) {
      if (VideoAdsNetwork::IsReady(rewardedPlacementId)) {
        c->HandleLoaded();
      } else {
        c->HandleFailedToLoad();
      }
    }
    co_await Wait(kPollSeconds);
  }
}

void AdsManager::ShowRewardedAd() {
  if (!_queue || !VideoAdsNetwork::IsReady(rewardedPlacementId)) return;
  if (AudioManager* am = AudioManager::instance.Get()) am->StopBackground();
  // The callback holds its own reference, so it reads no member of this object on the network's
  // thread.
  std::shared_ptr<MainThreadQueue> queue = _queue;
  Ref<AdsManager> self(this);
  // The result comes on the network's thread; the coordinator is reached on the main thread only.
  VideoAdsNetwork::Show(rewardedPlacementId, [queue, self](VideoShowResult result) {
    queue->Queue(
        [self, result](const std::any&) {
          if (self) self->HandleShowResult(result);
        },
        std::any{});
  });
}

void AdsManager::HandleShowResult(VideoShowResult result) {
  ++_results;
  // Any other result is counted but pays nothing.
  if (result != VideoShowResult::Finished) return;
  AdsController* c = AdsController::Instance.Get();
  if (!c) return;
  // Set before the close is handled, because the close pays by this flag.
  c->isFinish = true;
  c->HandleRewardedAdClosed();
}
