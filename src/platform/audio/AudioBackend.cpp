#include "platform/audio/AudioBackend.h"

#include "platform/audio/HeadlessAudioBackend.h"

namespace tw {
namespace {
std::unique_ptr<AudioBackend>& CurrentSlot() {
  static std::unique_ptr<AudioBackend> current;
  return current;
}
}  // namespace

AudioBackend& AudioBackend::Current() {
  auto& slot = CurrentSlot();
  if (!slot) slot = std::make_unique<HeadlessAudioBackend>();
  return *slot;
}

void AudioBackend::SetCurrent(std::unique_ptr<AudioBackend> backend) {
  auto& slot = CurrentSlot();
  // Release the old device before the new one takes over.
  slot.reset();
  slot = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
}

float AudioBackend::ClampVolume(float volume) {
  if (!(volume > 0.f)) return 0.f;  // also catches NaN
  return volume > 1.f ? 1.f : volume;
}

}  // namespace tw
