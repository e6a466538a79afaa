/*
 * Keeps a table of placements that are filled in the background and used up by being shown.
 * IsReady both reports and starts a fill, so a caller polls it until it returns true and then
 * calls Show, which posts the result to the player thread. One mutex guards the table, shared by
 * callers and the network thread.
 */
#include "platform/ads_sdk/VideoAdsNetwork.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/ads_sdk/MobileAds.h"
#include "platform/ads_sdk/SdkWorker.h"

namespace tw {

namespace {
struct Placement {
  bool ready = false;
  bool filling = false;  // a fill is under way
};
struct VideoState {
  std::mutex mutex;
  bool initialized = false;
  std::string gameId;
  std::map<std::string, Placement> placements;
  unsigned generation = 0;  // a reset drops the fills under way
};
VideoState& State() {
  static VideoState s;
  return s;
}

// Asks the network to fill a placement; called with the lock held.
void Fill(VideoState& s, const std::string& placementId) {
  // The entry is made on first use. A placement that is filled or being filled is left alone, so
  // repeated polling does not pile up loads.
  Placement& p = s.placements[placementId];
  if (p.ready || p.filling) return;
  p.filling = true;
  const unsigned generation = s.generation;
  SdkWorker::Network().Post(MobileAds::Options().loadLatency, [placementId, generation] {
    const bool filled = MobileAds::DrawLoadOutcome() == 0;
    VideoState& st = State();
    std::lock_guard lock(st.mutex);
    // A fill begun before Reset carries the older number, say 0 against 1, and is dropped;
    // otherwise it would bring its placement back after the clear.
    if (st.generation != generation) return;
    Placement& q = st.placements[placementId];
    q.filling = false;
    q.ready = filled;
  });
}
}  // namespace

void VideoAdsNetwork::Initialize(const std::string& gameId, bool /*testMode*/) {
  VideoState& s = State();
  std::lock_guard lock(s.mutex);
  s.initialized = true;
  s.gameId = gameId;
}

bool VideoAdsNetwork::IsInitialized() {
  VideoState& s = State();
  std::lock_guard lock(s.mutex);
  return s.initialized;
}

bool VideoAdsNetwork::IsReady(const std::string& placementId) {
  VideoState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.initialized) return false;
  // Asking keeps the placement filled: an empty one is filled again in the background.
  Fill(s, placementId);
  // Still false on the call that starts the fill; after a failed fill the next call starts
  // another.
  return s.placements[placementId].ready;
}

bool VideoAdsNetwork::Show(const std::string& placementId, std::function<void(VideoShowResult)> onResult) {
  VideoState& s = State();
  {
    std::lock_guard lock(s.mutex);
    auto it = s.placements.find(placementId);
    if (!s.initialized || it == s.placements.end() || !it->second.ready) return false;
    // Used up under the same lock as the check, so one fill gives one showing.
    it->second.ready = false;
  }
  const AdsSdkOptions o = MobileAds::Options();
  const VideoShowResult result = o.earlyClose ? VideoShowResult::Skipped : VideoShowResult::Finished;
  const double lasts = o.earlyClose ? o.advertLength * 0.5 : o.advertLength;
  SdkWorker::Player().Post(lasts, [onResult = std::move(onResult), result] {
    if (onResult) onResult(result);
  });
  return true;
}

void VideoAdsNetwork::Reset() {
  VideoState& s = State();
  std::lock_guard lock(s.mutex);
  s.initialized = false;
  s.placements.clear();
  ++s.generation;
}

}  // namespace tw
