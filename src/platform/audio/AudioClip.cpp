#include "platform/audio/AudioClip.h"

namespace tw {

float AudioClip::Length() const {
  if (sampleRate <= 0) return 0.f;
  return static_cast<float>(static_cast<double>(samples.size()) / sampleRate);
}

}  // namespace tw
