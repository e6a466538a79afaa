#pragma once
// The advert network as a whole: its options, initialising, and counters that tests and scripts read.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ads_sdk/AdsSdkOptions.h"

namespace tw {

class MobileAds {
 public:
  // Initialises the network; `onComplete` runs on the network's thread once it is ready. Loads may
  // be asked for before that: they are answered all the same.
  static void Initialize(std::function<void()> onComplete);
  static bool Initialized();

  // Main thread, before any request (the app sets them from the command line; tests per case).
  static void Configure(const AdsSdkOptions& options);
  static AdsSdkOptions Options();

  // Load requests made so far, and the unit id of the last one.
  static int LoadCount();
  static std::string LastUnitId();

  // Used by the network itself.
  static void CountLoad(const std::string& unitId);
  // The outcome of one load, drawn on the network thread: 0 loaded, 1 no fill, 2 network failure.
  static int DrawLoadOutcome();
};

}  // namespace tw
