#pragma once
// A second simulated video-advert network of another shape: initialise with a game id, ask
// whether a placement is ready, show it with a result callback (fired from the network's thread).
// It follows the same options as the rewarded-advert network (latency, fill, early close, length).
#include <functional>
#include <string>

namespace tw {

enum class VideoShowResult { Finished, Skipped, Failed };

class VideoAdsNetwork {
 public:
  static void Initialize(const std::string& gameId, bool testMode);
  static bool IsInitialized();
  static bool IsReady(const std::string& placementId);
  // False, and no result follows, when the placement is not ready.
  static bool Show(const std::string& placementId, std::function<void(VideoShowResult)> onResult);
  // Back to before initialising (tests).
  static void Reset();
};

}  // namespace tw
