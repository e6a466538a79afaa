#pragma once
// How the simulated advert network behaves, so that every advert path can be tried by hand:
// `--ads fill|nofill|fail|slow|early-close` or a comma-separated key=value list, e.g.
// `--ads latency=2,fill=0.5,fail=0.1,early=1,length=4`.
#include <cstdint>
#include <map>
#include <string>

namespace tw {

struct AdsSdkOptions {
  float loadLatency = 0.5f;  // seconds from a load request to its answer
  float fillRate = 1.f;      // share of answered requests that get an advert
  float failureRate = 0.f;   // share of requests that fail on the network before any answer
  bool earlyClose = false;   // the viewer closes every advert before its countdown ends
  float advertLength = 3.f;  // seconds of countdown before the reward is earned
  // The viewer closes a watched advert by itself once the countdown is over (runs without a person
  // in front of them); otherwise it stays until its close button is tapped.
  bool viewerCloses = true;
  uint64_t seed = 1;  // the network's own dice
  std::string releaseUnitId = "tw-rewarded-release";
  std::string testUnitId = "tw-rewarded-test";
  // Keys meant for the game's advert settings ("not-ad", "release"), passed through unread.
  std::map<std::string, std::string> game;

  // Reads a preset name or a key=value list over the defaults already in `out`. On a bad text
  // returns false with `error` set and leaves `out` as it was.
  static bool Parse(const std::string& text, AdsSdkOptions& out, std::string& error);
};

}  // namespace tw
