#pragma once
// A sound held in memory: mono 16-bit samples at their own rate.
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;  // mono

  // Seconds of sound; 0 for an empty clip or a clip without a usable rate.
  float Length() const;
};

}  // namespace tw
